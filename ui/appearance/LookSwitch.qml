import QtQuick

// An on/off switch of the Appearance page. It shows the state it is given and only reports a click; the page says
// whether a click counts.
Rectangle {
    id: track

    property bool on: false

    signal toggled

    width: 46
    height: 24
    radius: 12

    Rectangle {
        objectName: "switch_knob"
        x: track.on ? 25 : 3
        y: 3
        width: 18
        height: 18
        radius: 9
        color: "#ffffffff"
    }

    MouseArea {
        objectName: "switch_touch"
        width: 46
        height: 24
        cursorShape: Qt.PointingHandCursor
        onClicked: track.toggled()
    }
}
