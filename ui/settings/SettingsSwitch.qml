import QtQuick
import Zorvik

// A Settings switch: it shows its flag and asks for the opposite one; it moves only when the flag changes, so a
// refused change leaves it as it was.
Item {
    id: toggle

    property bool on: false

    // The value the user asks for: the opposite of the flag shown at the click.
    signal requested(bool on)

    width: 46
    height: 24

    Rectangle {
        objectName: "switch_track"
        width: 46
        height: 24
        radius: 12
        color: toggle.on ? Themed.background(135.9, 0.72, 0.659, 1) : Themed.background(141.2, 0.099, 0.671, 1)
    }

    Rectangle {
        objectName: "switch_knob"
        x: toggle.on ? 25 : 3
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
        onClicked: toggle.requested(!toggle.on)
    }
}
