#include "child_watch.h"
#include "core/sharing/transfers/transfer_list.h"
#include "lib/app/app_state.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/shares_side_windows/transfers_window.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/window/clipboard_layer.h"
#include "peak_memory.h"

#include <QApplication>
#include <QCoreApplication>
#include <QQuickWindow>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The picked Copy of the folder "small" of the Samba benchmark's Public share (ZORVIK_SAMBA_ADDRESS;
// samba_transfer_benchmark.sh sets it up, and XDG_CACHE_HOME for the copies) in the Zorvik Shares window, which
// stays shown on that folder, its auto-refresh running, while the copy runs: every file picked (select all), Copy,
// until the copies are ready to paste. Besides the time, it counts the listings of the folder (an smbclient run
// each) that started while the Copy's transfer ran ("listings_during_copy") and in the 3 s after it had ended
// ("listings_after"), and the process's peak memory (kB): the window's, its models' and its copy's together.

namespace
{

using namespace std::chrono_literals;

void ensure_window_copy_application()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "zorvik_benchmarks";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // Kept to the end of the process, as the other window benchmarks keep theirs.
    static auto* app = new QApplication(argc, argv);
    (void)app;
}

/// Runs this thread's events until `done` holds, for at most `limit`.
bool run_events_until(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

/// Whether `arguments` hold `option` followed by `value`.
bool has_option(const std::vector<std::string>& arguments, const std::string& option, const std::string& value)
{
    const auto found = std::find(arguments.begin(), arguments.end(), option);
    return found != arguments.end() && found + 1 != arguments.end() && *(found + 1) == value;
}

/// A listing of the folder "small" in one smbclient run, as the window lists the folder it shows, begun from `from`
/// and before `to`.
std::function<bool(const bench::ChildWatch::Run&)> folder_listing_between(std::chrono::steady_clock::time_point from,
    std::chrono::steady_clock::time_point to)
{
    return [from, to](const bench::ChildWatch::Run& run) {
        return run.first_seen >= from && run.first_seen < to && has_option(run.arguments, "-D", "small")
            && has_option(run.arguments, "-c", "ls");
    };
}

void samba_window_copy(benchmark::State& state)
{
    const char* address = std::getenv("ZORVIK_SAMBA_ADDRESS");
    if (!address) {
        state.SkipWithError("ZORVIK_SAMBA_ADDRESS is not set");
        return;
    }
    ensure_window_copy_application();
    std::size_t files = 0;
    std::size_t during = 0;
    std::size_t after = 0;
    for (auto _ : state) {
        auto app = std::make_shared<lib::AppState>();
        app->shares.browser.computer_list = {
            {address, "Bench server", address, {{"Public", "", ""}}, false, "server", ""}};
        QString error;
        std::unique_ptr<lib::SharesWindow> window = lib::SharesWindow::create(&error);
        if (!window) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        window->window()->resize(1080, 700);
        auto session = lib::set_up_shares_window(*window, app, core::BrowsePlace{}, true);
        window->show();
        window->invoke_go_to_address(QStringLiteral("smb://%1/Public/small").arg(QString::fromLatin1(address)));
        const bool listed = run_events_until(
            [&] {
                return !window->busy() && window->items()->rowCount() > 0;
            },
            120s);
        if (!listed) {
            state.SkipWithError("the folder small was not listed");
            return;
        }
        files = static_cast<std::size_t>(window->items()->rowCount());
        // The sidebar's listings that follow the folder's own have ended, and their programs with them.
        {
            bench::ChildWatch before;
            auto quiet_since = std::chrono::steady_clock::now();
            (void)run_events_until(
                [&] {
                    const auto now = std::chrono::steady_clock::now();
                    if (before.running() || !app->shares.browser.requested_folder_listings.empty()
                        || !app->shares.computers_being_listed.empty())
                        quiet_since = now;
                    return now - quiet_since > 1s;
                },
                120s);
        }
        bench::ChildWatch watch;
        const auto copied = std::chrono::steady_clock::now();
        window->invoke_select_all();
        window->invoke_copy_selected();
        const std::uint64_t copy = app->shares.clipboard_fetch_transfer;
        const bool ready = run_events_until(
            [&] {
                return !app->shares.clipboard_fetch_running;
            },
            1800s);
        const auto ended = std::chrono::steady_clock::now();
        const std::string status = window->status_text().toStdString();
        if (!ready || status.rfind("Ready to paste.", 0) != 0) {
            state.SkipWithError(("the Copy did not finish: " + status).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(ended - copied).count());
        // The Copy ran until its transfer ended on its worker; its end reached the window just after.
        const auto job = core::TransferList::shared().job(copy);
        const auto copy_ended = job && job->ended ? *job->ended : ended;
        (void)run_events_until(
            [&] {
                return std::chrono::steady_clock::now() - ended > 3s;
            },
            4s);
        during = watch.runs_where(folder_listing_between(copied, copy_ended));
        after = watch.runs_where(folder_listing_between(copy_ended, std::chrono::steady_clock::now()));
        window->hide();
        if (app->shares.transfers_window)
            app->shares.transfers_window->hide();
        lib::clipboard_empty();
        core::TransferList::shared().clear_finished_transfers();
        session->timers.clear();
        (void)run_events_until(
            [&] {
                return !session->relisting;
            },
            60s);
        window.reset();
        session.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["files"] = static_cast<double>(files);
    state.counters["listings_during_copy"] = static_cast<double>(during);
    state.counters["listings_after"] = static_cast<double>(after);
    state.counters["peak_kB"] = bench::peak_kilobytes();
}

} // namespace

BENCHMARK(samba_window_copy)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
