import QtQuick
import Zorvik

// One stripe of a button style's sample: the top and bottom of a button of that style in one colour group. The
// sample's outer stripes are rounded on their outer side, so the strip has rounded corners without a mask (which
// the software renderer cannot draw).
Rectangle {
    id: swatch

    property int style: 2
    property int value: 0
    // The sample's first or last stripe: its outer corners are the strip's.
    property bool round_left: false
    property bool round_right: false

    readonly property color top_colour: Themed.button_top(swatch.style, swatch.value)
    readonly property color bottom_colour: Themed.button_bottom(swatch.style, swatch.value)

    x: swatch.value * 8
    width: 8
    height: 20
    radius: swatch.round_left || swatch.round_right ? 4 : 0
    gradient: Gradient {
        GradientStop {
            position: 0
            color: swatch.top_colour
        }
        GradientStop {
            position: 1
            color: swatch.bottom_colour
        }
    }

    // The inner half stays square.
    Rectangle {
        objectName: "swatch_inner_half"
        x: swatch.round_left ? 4 : 0
        width: 4
        height: 20
        visible: swatch.radius > 0
        gradient: Gradient {
            GradientStop {
                position: 0
                color: swatch.top_colour
            }
            GradientStop {
                position: 1
                color: swatch.bottom_colour
            }
        }
    }
}
