import QtQuick

// One side window's own look values, so each window keeps the colours of the window it was opened from while all
// side windows share one engine; the application copies them in.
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
}
