#include "lib/looks/look_settings.h"

#include "lib/looks/look_choices.h"
#include "lib/main_window/main_window.h"
#include "lib/state/settings_store.h"
#include "lib/view/star_rows.h"
#include "lib/window/qt_text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace lib
{

namespace
{

std::uint8_t channel_byte(float channel)
{
    const float scaled = std::round(channel * 255.0F); // half away from zero
    return static_cast<std::uint8_t>(std::clamp(scaled, 0.0F, 255.0F));
}

} // namespace

core::LookValues window_look_values(const WindowSettings& settings)
{
    const core::StyleValues style =
        core::look_style_values(settings.theme, settings.pad, settings.folder, settings.bright_eye);
    core::LookValues looks;
    looks.hue_shift = style.hue_shift;
    looks.saturation_factor = style.saturation_factor;
    looks.value_factor = style.value_factor;
    looks.light_saturation_factor = style.light_tint_factor;
    looks.dark = style.dark_mode;
    looks.dim_light_backgrounds = style.dim_light_panels;
    looks.theme_number = style.folder_colour;
    looks.accent_hue_shift = style.pad_hue_shift;
    looks.accent_saturation_factor = style.pad_saturation_factor;
    looks.accent_value_factor = style.pad_value_factor;
    looks.main_button_style = core::button_style_number(settings.main_buttons);
    looks.button_style = core::button_style_number(settings.buttons);
    return looks;
}

void apply_window_looks(MainWindow& window, const WindowSettings& settings)
{
    window.set_looks(window_look_values(settings));
    const core::LookNames names = core::look_names(settings.theme, settings.pad, settings.folder);
    window.set_theme_name(to_qstring(names.theme_name));
    window.set_pad_style(to_qstring(names.pad_style));
    window.set_folder_style(to_qstring(names.folder_style));
    window.set_eye_protection(settings.bright_eye);
}

std::array<std::uint8_t, 3> swatch_colour(const core::LookTheme& entry)
{
    if (entry.dark)
        return {28, 36, 32};
    const float h = std::fmod(std::fmod(entry.hue + 360.0F, 360.0F) + 360.0F, 360.0F);
    const int sector = std::clamp(static_cast<int>(h / 60.0F), 0, 5);
    const float f = std::fmod(h / 60.0F, 2.0F);
    const float v = std::min(0.95F, 0.72F + 0.25F * (1.0F - entry.saturation)) * entry.value;
    const float c = std::min(1.0F, 0.75F * entry.saturation) * v;
    const float x = (1.0F - std::fabs(f - 1.0F)) * c;
    const float m = v - c;
    float r = 0;
    float g = 0;
    float b = 0;
    switch (sector) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    return {channel_byte(r + m), channel_byte(g + m), channel_byte(b + m)};
}

ColourChoiceRow colour_choice_row(const core::LookTheme& entry)
{
    const auto rgb = swatch_colour(entry);
    return {to_qstring(entry.id), to_qstring(entry.label), QColor(rgb[0], rgb[1], rgb[2], 255)};
}

std::vector<ColourChoiceRow> colour_choice_rows()
{
    return folder_colour_choice_rows();
}

WindowSettings window_settings_of(const core::Settings& settings)
{
    WindowSettings out;
    out.probe = settings.probe;
    out.external_ip = settings.external_ip;
    out.theme = settings.theme;
    out.bright_eye = settings.bright_eye;
    out.pad = settings.pad;
    out.folder = settings.folder;
    out.buttons = settings.buttons;
    out.main_buttons = settings.main_buttons;
    out.map_bg = settings.map_bg;
    out.stars_anim = settings.stars_anim;
    out.show_offline = settings.show_offline;
    out.admin_prompted = settings.admin_prompted;
    return out;
}

void take_settings(WindowSettings& window_settings, const core::Settings& settings)
{
    window_settings = window_settings_of(settings);
}

std::string button_style_text(int style)
{
    switch (style) {
    case 0:
        return "standard";
    case 1:
        return "strong";
    case 3:
        return "silver";
    default:
        return "pastel";
    }
}

void wire_look_handlers(MainWindow& window, const StateParts<LookParts>& parts)
{
    const auto store_and_apply = [](MainWindow& w, LookParts& a) {
        save_current_settings(a.start, a.settings);
        apply_window_looks(w, a.settings);
    };
    window.on_main_button_style_chosen(
        bound_handler<int>(window, parts, [store_and_apply](auto& w, auto& a, int style) {
            a.settings.main_buttons = button_style_text(style);
            store_and_apply(w, a);
        }));
    window.on_button_style_chosen(bound_handler<int>(window, parts, [store_and_apply](auto& w, auto& a, int style) {
        a.settings.buttons = button_style_text(style);
        store_and_apply(w, a);
    }));
    // Theme and pedestal store the canonical id, so an unknown name is kept as "silver"; the folder keeps "yellow".
    window.on_theme_chosen(
        bound_handler<const QString&>(window, parts, [store_and_apply](auto& w, auto& a, const QString& id) {
            a.settings.theme = std::string(core::look_theme_entry(to_std(id)).id);
            store_and_apply(w, a);
        }));
    window.on_pad_style_chosen(
        bound_handler<const QString&>(window, parts, [store_and_apply](auto& w, auto& a, const QString& id) {
            // An empty choice leaves the pedestals to follow the theme.
            a.settings.pad = id.isEmpty() ? std::string() : std::string(core::look_theme_entry(to_std(id)).id);
            store_and_apply(w, a);
        }));
    window.on_folder_style_chosen(
        bound_handler<const QString&>(window, parts, [store_and_apply](auto& w, auto& a, const QString& id) {
            a.settings.folder = id.isEmpty() ? std::string() : core::look_theme_id(to_std(id));
            store_and_apply(w, a);
        }));
    window.on_looks_reset(bound_handler<>(window, parts, [store_and_apply](auto& w, auto& a) {
        a.settings.theme = "green";
        a.settings.pad = "silver";
        a.settings.folder = "yellow";
        a.settings.buttons = "pastel";
        a.settings.main_buttons = "pastel";
        a.settings.bright_eye = false;
        store_and_apply(w, a);
    }));
    window.on_bright_eye_changed(bound_handler<bool>(window, parts, [store_and_apply](auto& w, auto& a, bool on) {
        a.settings.bright_eye = on;
        store_and_apply(w, a);
    }));
    window.on_map_background_chosen(
        bound_handler<const QString&>(window, parts, [](MainWindow& w, LookParts& a, const QString& name) {
            a.settings.map_bg = name == QStringLiteral("stars") ? std::string("stars") : std::string();
            save_current_settings(a.start, a.settings);
            w.set_map_background(to_qstring(a.settings.map_bg));
            refill_rows_model(w, a.star_field, a.settings.stars_anim);
        }));
    window.on_stars_anim_changed(bound_handler<bool>(window, parts, [](MainWindow& w, LookParts& a, bool on) {
        a.settings.stars_anim = on;
        save_current_settings(a.start, a.settings);
        w.set_stars_anim(on);
        refill_rows_model(w, a.star_field, on);
    }));
}

} // namespace lib
