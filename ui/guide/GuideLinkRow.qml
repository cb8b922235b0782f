import QtQuick
import Zorvik

// One clickable line of the Guide: an optional "N." in front and a link-coloured title. The whole 28 px band takes
// the click.
Item {
    id: row

    property string number: ""
    property string title: ""
    property real row_width: 0

    readonly property real title_x: row.number !== "" ? 34 : 10
    readonly property bool hovered: touch.containsMouse

    signal clicked

    width: row.row_width
    height: 28

    Rectangle {
        objectName: "link_hover_box"
        width: row.row_width
        height: 28
        color: row.hovered ? Themed.background(137.1, 0.057, 0.957, 1) : "transparent"
    }

    Loader {
        objectName: "link_number_slot"
        active: row.number !== ""
        visible: active

        sourceComponent: PlainLabel {
            objectName: "link_number"
            x: 10
            y: (28 - height) / 2
            width: 22
            text: row.number + "." // qmllint disable unqualified
            font.pixelSize: 13
            verticalAlignment: Text.AlignVCenter
            color: Themed.text(142.5, 0.151, 0.416, 1)
        }
    }

    PlainLabel {
        objectName: "link_title"
        x: row.title_x
        y: (28 - height) / 2
        width: Math.max(0, row.row_width - row.title_x - 8)
        text: row.title
        font.pixelSize: 13
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: row.hovered ? "#0d4a9a" : "#1a62b8"
    }

    MouseArea {
        id: touch

        objectName: "link_touch"
        width: row.row_width
        height: 28
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.clicked()
    }
}
