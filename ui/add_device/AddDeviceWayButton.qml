import QtQuick
import Zorvik

// One way of joining ("Wi-Fi" or "Network cable"); the chosen one is filled green. A click chooses it again even
// when it is already chosen, so the guide is built anew.
Rectangle {
    id: button

    property string label: ""
    property bool chosen: false

    signal picked

    width: 134
    height: 28
    radius: 14
    color: button.chosen ? Themed.background(144.6, 0.783, 0.561, 1) : Themed.background(140, 0.064, 0.922, 1)

    PlainLabel {
        objectName: "way_label"
        x: (134 - width) / 2
        y: (28 - height) / 2
        text: button.label
        font.pixelSize: 12
        font.weight: 700
        color: button.chosen ? "#ffffff" : Themed.text(140, 0.506, 0.302, 1)
    }

    MouseArea {
        width: 134
        height: 28
        cursorShape: Qt.PointingHandCursor
        onClicked: button.picked()
    }
}
