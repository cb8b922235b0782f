// The device edits, the scan and the Add a Device page wired from the application state: the parts they take.

#include "lib/app/device_wiring.h"

#include "lib/app/app_state.h"
#include "lib/app/state_parts.h"
#include "lib/devices/add_device_handlers.h"
#include "lib/devices/device_handlers.h"
#include "lib/devices/scan_handlers.h"
#include "lib/main_window/main_window.h"

namespace lib
{

namespace
{

ScanParts scan_parts(AppState& app)
{
    return ScanParts{app.start, app.settings, app.devices, app.checks, app.shares, network_updates(app)};
}

} // namespace

void wire_device_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    const StateParts<DeviceParts> parts(app,
        {app->admin,
            app->start,
            app->settings,
            app->devices,
            app->link,
            app->checks,
            *app->shared_config,
            network_updates(*app)});
    wire_device_handlers(window, parts);
    app->link.config_changed = bound_handler<>(window, parts, &save_changed_config);
}

void wire_scan_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    wire_scan_handlers(window, StateParts<ScanParts>(app, scan_parts(*app)));
}

void start_scan(MainWindow& window, AppState& app)
{
    ScanParts parts = scan_parts(app);
    start_scan(window, parts);
}

void wire_add_device_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    wire_add_device_handlers(window, StateParts<AddDeviceParts>(app, {app->devices, network_updates(*app)}));
}

} // namespace lib
