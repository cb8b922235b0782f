import QtQuick
import Zorvik

// One stripe of a button style's sample: the top and bottom of a button of that style in one colour group.
Rectangle {
    id: swatch

    property int style: 2
    property int value: 0

    x: swatch.value * 8
    width: 8
    height: 20
    gradient: Gradient {
        GradientStop {
            position: 0
            color: Themed.button_top(swatch.style, swatch.value)
        }
        GradientStop {
            position: 1
            color: Themed.button_bottom(swatch.style, swatch.value)
        }
    }
}
