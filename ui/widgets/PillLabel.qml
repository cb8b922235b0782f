import QtQuick
import Zorvik

// A small green label pill that takes the size of its text.
Rectangle {
    id: pill

    property string text: ""

    implicitWidth: label.width
    implicitHeight: label.height
    width: implicitWidth
    height: implicitHeight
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
        id: label

        anchors.verticalCenter: parent.verticalCenter
        text: pill.text
        color: "#ffffff"
        font.pixelSize: 15
    }
}
