// The transfers window opened from the application state: the parts it takes.

#include "lib/app/side_windows_wiring.h"

#include "lib/app/app_state.h"
#include "lib/shares_side_windows/side_windows.h"
#include "lib/shares_side_windows/transfers_refresh.h"

namespace lib
{

void start_transfers_timer(const std::shared_ptr<AppState>& app)
{
    if (app)
        start_transfers_timer(StateParts<TransfersParts>(app, {app->shares}));
}

void open_transfers_window(const std::shared_ptr<AppState>& app)
{
    if (app)
        open_transfers_window(StateParts<TransfersParts>(app, {app->shares}));
}

} // namespace lib
