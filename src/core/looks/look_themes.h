#pragma once

#include <string>
#include <string_view>

namespace core
{

/// One built-in colour theme.
struct LookTheme {
    std::string_view id;
    std::string_view label;
    float hue = 0; // degrees
    float saturation = 1;
    float value = 1;
    float light_tint = 1;
    bool dark = false;
};

/// The look numbers of one window that the themed colour functions read.
struct StyleValues {
    float hue_shift = 0;
    float saturation_factor = 1;
    float value_factor = 1;
    float light_tint_factor = 1;
    bool dark_mode = false;
    bool dim_light_panels = false;
    int folder_colour = 0;
    float pad_hue_shift = 0;
    float pad_saturation_factor = 1;
    float pad_value_factor = 1;
    int button_style = 2;
};

/// The theme of a name; any name not in the table ("yellow" and "" included) gives "silver". Pure.
[[nodiscard]] const LookTheme& look_theme_entry(std::string_view name);
/// "yellow" stays "yellow"; otherwise the id of look_theme_entry. Pure.
[[nodiscard]] std::string look_theme_id(std::string_view name);
/// The theme's number for the UI: "silver" 0 ... "pastel-orange" 6, "yellow" 7, anything else 0. Pure.
[[nodiscard]] int look_theme_index(std::string_view name);

/// The look numbers for the theme, pedestal, folder and eye-protection settings (button_style left at its
/// default). Pure.
[[nodiscard]] StyleValues
look_style_values(std::string_view theme, std::string_view pad, std::string_view folder, bool bright_eye);
/// "standard" 0, "strong" 1, "silver" 3, anything else 2. Pure.
[[nodiscard]] int button_style_number(std::string_view buttons);

/// The texts the main window shows for a look: the theme's id, the pad theme's id ("" without a pad) and the
/// folder colour name ("" without a folder).
struct LookNames {
    std::string theme_name;
    std::string pad_style;
    std::string folder_style;
};
[[nodiscard]] LookNames look_names(std::string_view theme, std::string_view pad, std::string_view folder);

/// Copies every look value from one window to another.
void copy_window_looks(const StyleValues& from, StyleValues& to);

} // namespace core
