import QtQuick
import Zorvik

// A section heading of the Guide page: a green bar with its white label 10 px in.
Rectangle {
    id: heading

    property string text: ""

    height: 30
    radius: 3
    gradient: Gradient {
        GradientStop {
            position: 0
            color: Themed.background(130.6, 0.859, 0.722, 1)
        }
        GradientStop {
            position: 1
            color: Themed.background(132.3, 0.926, 0.58, 1)
        }
    }

    PlainLabel {
        objectName: "heading_label"
        x: 10
        y: (30 - height) / 2
        text: heading.text
        color: "#ffffff"
        font.pixelSize: 15
    }
}
