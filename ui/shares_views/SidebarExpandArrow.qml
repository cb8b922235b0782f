import QtQuick
import Zorvik

// The arrow that opens or closes a sidebar row's children; every click toggles, two quick ones toggle twice.
Rectangle {
    id: arrow

    property var window
    property string location: ""
    property bool expanded: false

    width: 20
    height: 20
    radius: 4
    color: arrow_area.containsMouse ? Themed.background(140, 0.166, 0.851, 1) : "transparent"

    ViewBoxPath {
        objectName: "expand_chevron"
        x: 5
        y: 5
        width: 10
        height: 10
        view_size: 10
        stroke_width: 1.8
        stroke_colour: Themed.background(137, 0.88, 0.361, 1)
        path: arrow.expanded ? "M 1 3 L 5 7 L 9 3" : "M 3 1 L 7 5 L 3 9"
    }

    MouseArea {
        id: arrow_area

        objectName: "expand_area"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        // Each release over the arrow is a click of its own, the second of a double click too.
        onReleased: {
            if (arrow.window && arrow_area.containsMouse)
                arrow.window.toggle_sidebar_entry(arrow.location)
        }
    }
}
