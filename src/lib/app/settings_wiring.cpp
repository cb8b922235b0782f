// The Settings page wired from the application state: the parts its handlers take.

#include "lib/app/settings_wiring.h"

#include "lib/app/app_state.h"
#include "lib/app/state_parts.h"
#include "lib/settings/settings_handlers.h"

namespace lib
{

void wire_settings_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    wire_settings_handlers(window,
        StateParts<SettingsParts>(app,
            {app->admin, app->start, app->settings, app->devices, app->checks, network_updates(*app)}));
}

} // namespace lib
