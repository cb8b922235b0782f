#include "lib/shares_side_windows/side_windows.h"

#include "core/sharing/transfers/transfer_list.h"
#include "lib/shares_side_windows/transfers_handlers.h"
#include "lib/shares_side_windows/transfers_refresh.h"
#include "lib/shares_side_windows/transfers_window.h"
#include "lib/sharing/transfer_jobs.h"
#include "lib/window/window_log.h"
#include "lib/window/window_looks.h"

#include <QQuickWindow>

namespace lib
{

void show_transfers_window(SharesCells& cells, core::TransferList& list, const QObject* looks_from)
{
    TransfersWindow* window = cells.transfers_window.get();
    // A window shown anew lists only current work; one already in sight keeps its finished rows.
    if (!window || !window->window() || !window->window()->isVisible())
        list.clear_finished_transfers();
    if (!window) {
        QString error;
        std::unique_ptr<TransfersWindow> made = TransfersWindow::create(&error);
        if (!made) {
            qCWarning(window_log) << "The transfers window could not be made:" << error;
            return;
        }
        install_transfers_window_handlers(*made, list);
        cells.transfers_window = std::move(made);
        window = cells.transfers_window.get();
    }
    if (looks_from)
        copy_window_looks(looks_from, window->window());
    window->show_transfer_rows(transfer_rows_model(list));
    window->set_all_paused(list.all_transfers_paused());
    window->show();
}

void open_transfers_window(const StateParts<TransfersParts>& parts)
{
    parts.run([](TransfersParts& p) {
        show_transfers_window(p.shares, core::TransferList::shared(), nullptr);
    });
    start_transfers_timer(parts);
}

} // namespace lib
