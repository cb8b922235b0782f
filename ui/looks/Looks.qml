pragma Singleton

import QtQuick

// The window's look values: every themed colour, button and tile follows them. One per window (each window has its
// own engine); the application sets them from the look settings. They are a module of their own (Zorvik.Looks, which
// Zorvik imports for its files) so that Themed can read them without importing Zorvik: two singletons that import
// the module they belong to make the engine report a cyclic dependency at every start, and PagePalette is the one
// colour singleton that does.
QtObject {
    property int main_button_style: 2
    property bool dark: false
    property int theme_number: 0
    property real hue_shift: 0
    property real accent_hue_shift: 0
    property real accent_saturation_factor: 1
    property real accent_value_factor: 1
    property real saturation_factor: 1
    property int button_style: 2
    property bool dim_light_backgrounds: false
    property real light_saturation_factor: 1
    property real value_factor: 1

    readonly property color warm_background: dark ? "#4a3a12" : "#fff4e0"
    readonly property color warm_text: dark ? "#ffd98a" : "#5a3a00"
}
