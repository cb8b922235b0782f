#pragma once

#include <string>

namespace lib
{

/// The looks and switches of the settings file as the window uses them.
struct WindowSettings {
    /// Look texts.
    std::string theme = "green";
    std::string pad = "silver";
    std::string folder = "yellow";
    std::string buttons = "pastel";
    std::string main_buttons = "pastel";
    std::string map_bg;
    /// Switches.
    bool probe = false;
    bool external_ip = true;
    bool bright_eye = true;
    bool stars_anim = false;
    bool show_offline = false;
    bool admin_prompted = false;
};

} // namespace lib
