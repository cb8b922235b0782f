#include "lib/shares_side_windows/transfers_refresh.h"

#include "core/sharing/transfers/transfer_list.h"
#include "core/sharing/transfers/transfer_texts.h"
#include "lib/shares_side_windows/transfers_window.h"
#include "lib/sharing/transfer_jobs.h"

#include <QQuickWindow>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <vector>

namespace lib
{

namespace
{

constexpr std::chrono::milliseconds transfers_refresh_interval{300};

/// Some job runs, unpaused, and its bytes still move: a copy that waits for a server that stopped answering moves
/// none, and its chevrons would only tell what its row's words already say.
bool any_moving(const std::vector<core::TransferJob>& jobs, std::chrono::steady_clock::time_point now)
{
    return std::any_of(jobs.begin(), jobs.end(), [now](const core::TransferJob& job) {
        return job.state == core::TransferState::Running && !job.paused() && !core::transfer_stalled(job, now);
    });
}

} // namespace

void refresh_transfers_window(SharesCells& cells,
    core::TransferList& list,
    TransfersTicker& ticker,
    std::chrono::steady_clock::time_point now)
{
    TransfersWindow* window = cells.transfers_window.get();
    if (!window || window->thread() != QThread::currentThread())
        return;
    const std::vector<core::TransferJob> jobs = list.transfer_rows();
    std::vector<TransferRow> rows = transfer_rows_model(jobs, now);
    const bool all_done = !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const TransferRow& row) {
        return row.state == static_cast<int>(core::TransferState::Finished);
    });
    // Only what changed reaches the window: a window whose transfers stand still (paused, say) is sent nothing and
    // so draws nothing.
    window->show_transfer_rows(std::move(rows));
    ticker.phase = any_moving(jobs, now) ? ticker.phase % 3 + 1 : 0;
    window->show_activity_phase(ticker.phase);
    window->set_all_paused(list.all_transfers_paused());

    if (!all_done) {
        ticker.done_ticks = 0;
        return;
    }
    if (++ticker.done_ticks < transfers_done_ticks_to_hide)
        return;
    list.clear_finished_transfers();
    window->hide();
    ticker.done_ticks = 0;
}

void start_transfers_timer(const StateParts<TransfersParts>& parts)
{
    bool running = true;
    parts.run([&](TransfersParts& p) {
        running = p.shares.transfers_timer != nullptr;
    });
    if (running)
        return;
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(transfers_refresh_interval);
    timer->setSingleShot(false);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [parts, ticker = std::make_shared<TransfersTicker>()] {
        parts.run([&](TransfersParts& p) {
            refresh_transfers_window(p.shares, core::TransferList::shared(), *ticker, std::chrono::steady_clock::now());
        });
    });
    timer->start();
    parts.run([&](TransfersParts& p) {
        p.shares.transfers_timer = std::move(timer);
    });
}

} // namespace lib
