// The looks wired from the application state: the parts their handlers take.

#include "lib/app/look_wiring.h"

#include "lib/app/app_state.h"
#include "lib/looks/look_settings.h"

namespace lib
{

void wire_look_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    wire_look_handlers(window, StateParts<LookParts>(app, {app->start, app->settings, app->devices.star_field}));
}

} // namespace lib
