import QtQuick
import Zorvik

// One program of the open-with chooser: its name only. The rows after the suggested ones leave room for their heading.
Item {
    id: row

    property int row_index: 0
    property string name: ""
    property int suggested_count: 0

    signal chosen(int row_index)

    y: 22 + 28 * row.row_index + (row.suggested_count > 0 && row.row_index >= row.suggested_count ? 22 : 0)
    width: 338
    height: 28

    Rectangle {
        objectName: "program_row_background"
        width: row.width
        height: row.height
        radius: 5
        color: touch.containsMouse ? Themed.background(136.8, 0.106, 0.925, 1) : "transparent"
    }

    PlainLabel {
        objectName: "program_row_name"
        x: 10
        y: (row.height - height) / 2
        width: 318
        text: row.name
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 13
        color: Themed.text(144, 0.82, 0.239, 1)
    }

    MouseArea {
        id: touch

        objectName: "program_row_area"
        width: row.width
        height: row.height
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.chosen(row.row_index)
    }
}
