#include "lib/state/settings_store.h"

#include "core/store/settings_file.h"
#include "lib/state/network_config_save.h"
#include "lib/state/start_facts.h"
#include "lib/state/window_settings.h"

namespace lib
{

void save_current_settings(const StartFacts& start, const WindowSettings& settings)
{
    if (start.data_folder)
        core::settings_save(current_settings(settings, settings.probe, settings.external_ip),
            core::settings_path(*start.data_folder));
}

} // namespace lib
