#pragma once

#include "core/looks/look_themes.h"
#include "core/looks/star_field.h"
#include "core/looks/themed_colour.h"
#include "core/store/settings_file.h"
#include "lib/rows/colour_choice_row.h"
#include "lib/state/start_facts.h"
#include "lib/state/window_settings.h"
#include "lib/window/window_binding.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lib
{

class MainWindow;

/// What the Appearance and star handlers use of the application state.
struct LookParts {
    /// The data folder that settings.json is saved in.
    const StartFacts& start;
    WindowSettings& settings;
    /// The map background's stars.
    core::StarField& star_field;
};

/// The window's look values for the look texts of the state: the theme's numbers, the pedestal's as the accent,
/// the folder colour's number, and the two button styles. Pure.
[[nodiscard]] core::LookValues window_look_values(const WindowSettings& settings);

/// Puts the state's look into the window: its `Looks` and the names and switches the Appearance page shows.
void apply_window_looks(MainWindow& window, const WindowSettings& settings);

/// The swatch of a theme entry as red, green and blue bytes. Pure.
[[nodiscard]] std::array<std::uint8_t, 3> swatch_colour(const core::LookTheme& entry);

/// The colour choice of one theme entry: its id, label and swatch with alpha 255. Pure.
[[nodiscard]] ColourChoiceRow colour_choice_row(const core::LookTheme& entry);

/// The eight colour choices: the seven themes in table order, then "Yellow" (the folder colours). Pure.
[[nodiscard]] std::vector<ColourChoiceRow> colour_choice_rows();

/// The look and behaviour switches of a settings record, as the windows use them. Pure.
[[nodiscard]] WindowSettings window_settings_of(const core::Settings& settings);

/// Takes the look and behaviour switches of a settings record into the window's settings.
void take_settings(WindowSettings& window_settings, const core::Settings& settings);

/// The button style's setting text for the number the window gives: 0 "standard", 1 "strong", 3 "silver", any
/// other "pastel". Pure.
[[nodiscard]] std::string button_style_text(int style);

/// Installs the handlers of the Appearance choices and of the map background and star switches.
void wire_look_handlers(MainWindow& window, const StateParts<LookParts>& parts);

} // namespace lib
