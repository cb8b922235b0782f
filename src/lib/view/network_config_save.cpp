#include "lib/view/network_config_save.h"

#include "core/common/unix_time.h"

namespace lib
{

void save_network_config(AppState& app, std::string_view network_key)
{
    (void)core::save_config_merged(*app.shared_config,
        app.start.config_path,
        network_key,
        app.link.link_name,
        core::unix_now_secs());
}

core::Settings current_settings(const AppState& app, bool probe, bool external_ip)
{
    core::Settings settings;
    settings.probe = probe;
    settings.external_ip = external_ip;
    settings.theme = app.settings.theme;
    settings.bright_eye = app.settings.bright_eye;
    settings.pad = app.settings.pad;
    settings.folder = app.settings.folder;
    settings.buttons = app.settings.buttons;
    settings.main_buttons = app.settings.main_buttons;
    settings.look_version = core::current_look_version;
    settings.map_bg = app.settings.map_bg;
    settings.stars_anim = app.settings.stars_anim;
    settings.show_offline = app.settings.show_offline;
    settings.admin_prompted = app.settings.admin_prompted;
    return settings;
}

} // namespace lib
