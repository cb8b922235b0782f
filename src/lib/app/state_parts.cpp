// The parts of the application state that several features take, and the whole-state forms of the view's and the
// admin dialog's functions, which pick those parts.

#include "lib/app/state_parts.h"

#include "lib/admin/admin_dialog.h"
#include "lib/app/app_state.h"
#include "lib/app/device_wiring.h"
#include "lib/devices/scan_handlers.h"
#include "lib/state/network_config_save.h"
#include "lib/view/device_entry_queries.h"
#include "lib/view/network_refresh.h"

namespace lib
{

ViewParts view_parts(AppState& app)
{
    return ViewParts{app.start, app.settings, app.devices, app.link, app.checks, app.admin, *app.shared_config};
}

NetworkUpdates network_updates(AppState& app)
{
    AppState* const state = &app;
    return NetworkUpdates{
        [state] {
            refresh_network_state(*state);
        },
        [state](MainWindow& window) {
            refresh_network_view(window, *state);
        },
        [state](MainWindow& window) {
            start_scan(window, *state);
        },
    };
}

void refresh_network_view(MainWindow& window, AppState& app)
{
    refresh_network_view(window, view_parts(app));
}

void refresh_network_state(AppState& app)
{
    refresh_network_state(view_parts(app));
}

void update_device_history(AppState& app)
{
    update_device_history(app.start, app.devices, *app.shared_config);
}

std::vector<NetworkComputer> list_network_computers(AppState& app)
{
    return list_network_computers(app.devices, app.shared_config.get(), app.sharing.computer_kinds);
}

void save_network_config(AppState& app, std::string_view network_key)
{
    save_network_config(*app.shared_config, app.start.config_path, app.link.link_name, network_key);
}

void show_password_states(MainWindow& window, const AppState& app)
{
    show_password_states(window, app.admin, app.link);
}

} // namespace lib
