import QtQuick
import Zorvik

// A switch of the share form: a track with a knob, and a label that says what the current choice means. Only the
// track takes clicks.
Item {
    id: access

    property bool on: false
    property string on_text: ""
    property string off_text: ""

    signal flipped(bool on)

    height: 30

    Rectangle {
        objectName: "switch_track"
        y: 3
        width: 46
        height: 24
        radius: 12
        color: access.on ? Themed.background(135.9, 0.72, 0.659, 1) : Themed.background(141.2, 0.099, 0.671, 1)

        Rectangle {
            objectName: "switch_knob"
            x: access.on ? 25 : 3
            y: 3
            width: 18
            height: 18
            radius: 9
            color: "#ffffff"
        }

        MouseArea {
            objectName: "switch_touch"
            width: 46
            height: 24
            cursorShape: Qt.PointingHandCursor
            onClicked: access.flipped(!access.on)
        }
    }

    PlainLabel {
        objectName: "switch_label"
        x: 58
        width: Math.max(0, access.width - 58)
        height: 30
        text: access.on ? access.on_text : access.off_text
        font.pixelSize: 13
        verticalAlignment: Text.AlignVCenter
        color: Themed.text(140, 0.506, 0.302, 1)
    }
}
