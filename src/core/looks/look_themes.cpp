#include "core/looks/look_themes.h"

#include <array>

namespace core
{

namespace
{

// Every hue is relative to the green base palette the UI is drawn in.
constexpr float base_hue = 140.0f;

constexpr std::array<LookTheme, 7> themes{{
    {"silver", "Silver", 215.0f, 0.12f, 1.0f, 1.0f, false},
    {"green", "Green", 140.0f, 1.0f, 1.0f, 1.0f, false},
    {"blue", "Blue", 212.0f, 0.75f, 1.0f, 1.3f, false},
    {"pastel-green", "Pastel Green", 140.0f, 0.42f, 1.0f, 1.0f, false},
    {"pastel-blue", "Pastel Blue", 212.0f, 0.4f, 1.0f, 1.2f, false},
    {"pastel-purple", "Pastel Purple", 270.0f, 0.4f, 1.0f, 1.2f, false},
    {"pastel-orange", "Pastel Orange", 28.0f, 0.45f, 1.0f, 1.2f, false},
}};

} // namespace

const LookTheme& look_theme_entry(std::string_view name)
{
    for (const auto& theme : themes) {
        if (theme.id == name)
            return theme;
    }
    return themes[0];
}

std::string look_theme_id(std::string_view name)
{
    if (name == "yellow")
        return "yellow";
    return std::string(look_theme_entry(name).id);
}

int look_theme_index(std::string_view name)
{
    if (name == "yellow")
        return 7;
    for (std::size_t i = 0; i < themes.size(); ++i) {
        if (themes[i].id == name)
            return static_cast<int>(i);
    }
    return 0;
}

StyleValues look_style_values(std::string_view theme, std::string_view pad, std::string_view folder, bool bright_eye)
{
    const LookTheme& entry = look_theme_entry(theme);
    const LookTheme& pad_entry = pad.empty() ? entry : look_theme_entry(pad);
    StyleValues values;
    values.hue_shift = entry.hue - base_hue;
    values.folder_colour = look_theme_index(folder.empty() ? std::string(entry.id) : look_theme_id(folder));
    values.saturation_factor = entry.saturation;
    values.value_factor = entry.value;
    values.light_tint_factor = entry.light_tint;
    values.dark_mode = entry.dark;
    values.dim_light_panels = bright_eye && !entry.dark;
    values.pad_hue_shift = pad_entry.hue - base_hue;
    values.pad_saturation_factor = pad_entry.saturation;
    values.pad_value_factor = pad_entry.value;
    return values;
}

int button_style_number(std::string_view buttons)
{
    if (buttons == "standard")
        return 0;
    if (buttons == "strong")
        return 1;
    if (buttons == "silver")
        return 3;
    return 2;
}

LookNames look_names(std::string_view theme, std::string_view pad, std::string_view folder)
{
    return {std::string(look_theme_entry(theme).id),
        pad.empty() ? std::string() : std::string(look_theme_entry(pad).id),
        folder.empty() ? std::string() : look_theme_id(folder)};
}

void copy_window_looks(const StyleValues& from, StyleValues& to)
{
    to.hue_shift = from.hue_shift;
    to.saturation_factor = from.saturation_factor;
    to.value_factor = from.value_factor;
    to.light_tint_factor = from.light_tint_factor;
    to.dark_mode = from.dark_mode;
    to.dim_light_panels = from.dim_light_panels;
    to.button_style = from.button_style;
    to.folder_colour = from.folder_colour;
    to.pad_hue_shift = from.pad_hue_shift;
    to.pad_saturation_factor = from.pad_saturation_factor;
    to.pad_value_factor = from.pad_value_factor;
}

} // namespace core
