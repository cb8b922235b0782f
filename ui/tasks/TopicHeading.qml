import QtQuick
import Zorvik

// The green bar that heads a column of task tiles, with the topic's name.
Rectangle {
    id: root

    property string heading: ""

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
        objectName: "heading_text"
        x: 10
        y: (30 - height) / 2
        text: root.heading
        color: "#ffffff"
        font.pixelSize: 15
    }
}
