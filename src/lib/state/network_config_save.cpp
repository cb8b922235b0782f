#include "lib/state/network_config_save.h"

#include "core/common/unix_time.h"

namespace lib
{

void save_network_config(core::SharedConfig& shared,
    const std::optional<std::filesystem::path>& config_path,
    const std::string& link_name,
    std::string_view network_key)
{
    (void)core::save_config_merged(shared, config_path, network_key, link_name, core::unix_now_secs());
}

core::Settings current_settings(const WindowSettings& look, bool probe, bool external_ip)
{
    core::Settings settings;
    settings.probe = probe;
    settings.external_ip = external_ip;
    settings.theme = look.theme;
    settings.bright_eye = look.bright_eye;
    settings.pad = look.pad;
    settings.folder = look.folder;
    settings.buttons = look.buttons;
    settings.main_buttons = look.main_buttons;
    settings.look_version = core::current_look_version;
    settings.map_bg = look.map_bg;
    settings.stars_anim = look.stars_anim;
    settings.show_offline = look.show_offline;
    settings.admin_prompted = look.admin_prompted;
    return settings;
}

} // namespace lib
