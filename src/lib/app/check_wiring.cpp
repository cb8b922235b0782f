// The connection checks and Wi-Fi pages wired from the application state: the parts their handlers take, and the
// sample network's or this computer's checks, chosen once here.

#include "lib/app/check_wiring.h"

#include "lib/app/app_state.h"
#include "lib/app/state_parts.h"
#include "lib/checks/check_actions.h"
#include "lib/checks/check_handlers.h"
#include "lib/main_window/main_window.h"

namespace lib
{

void wire_check_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    const StateParts<CheckParts> parts(app, {app->admin, app->start, app->devices, app->checks, network_updates(*app)});
    const std::shared_ptr<CheckActions> actions = app->start.real_network ? real_checks(parts) : sample_checks();
    wire_check_handlers(window, parts, actions);
    wire_wifi_password_show(window, StateParts<WifiPasswordParts>(app, {app->admin, app->timers}), actions);
}

} // namespace lib
