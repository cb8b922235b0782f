import QtQuick
import Zorvik

// A heading of the Link page: a green pill as wide as the column, its words 10 from the left.
Rectangle {
    id: pill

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
        objectName: pill.objectName + "_label"
        x: 10
        y: (30 - height) / 2
        text: pill.text
        color: "#ffffff"
        font.pixelSize: 15
    }
}
