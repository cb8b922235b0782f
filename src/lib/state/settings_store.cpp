#include "lib/state/settings_store.h"

#include "core/store/settings_file.h"
#include "lib/state/network_config_save.h"

namespace lib
{

void save_current_settings(const AppState& app)
{
    if (app.start.data_folder)
        core::settings_save(current_settings(app.settings, app.settings.probe, app.settings.external_ip),
            core::settings_path(*app.start.data_folder));
}

} // namespace lib
