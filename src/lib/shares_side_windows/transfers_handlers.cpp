#include "lib/shares_side_windows/transfers_handlers.h"

#include "core/sharing/transfers/transfer_list.h"
#include "lib/shares_side_windows/transfers_window.h"
#include "lib/sharing/transfer_jobs.h"

#include <QPointer>

#include <cstdint>

namespace lib
{

namespace
{

// The window hands back the low 32 bits of an id; widened with its sign, as the rows were narrowed.
std::uint64_t transfer_id(int id)
{
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(id));
}

} // namespace

void install_transfers_window_handlers(TransfersWindow& window, core::TransferList& list)
{
    const QPointer<TransfersWindow> handle(&window);
    window.on_cancel_one([&list](int id) {
        list.cancel_transfer(transfer_id(id));
    });
    window.on_cancel_all([&list] {
        list.cancel_all_transfers();
    });
    window.on_clear_finished([&list, handle] {
        list.clear_finished_transfers();
        // The finished rows vanish at once rather than on the next refresh.
        if (handle)
            handle->show_transfer_rows(transfer_rows_model(list));
    });
    window.on_toggle_pause([&list](int id) {
        list.toggle_transfer_pause(transfer_id(id));
    });
    window.on_toggle_pause_all([&list] {
        list.pause_all_transfers(!list.all_transfers_paused());
    });
}

} // namespace lib
