import QtQuick
import Zorvik

// One entry of the picture picker's and the group chooser's lists: a label on a 30-high strip, highlighted while
// `marked`. Only the cursor changes under the pointer.
Rectangle {
    id: row

    property string label: ""
    property bool marked: false

    signal chosen

    height: 30
    radius: 4
    color: row.marked ? Themed.background(143.2, 0.13, 0.933, 1) : Themed.background(140, 0.038, 0.929, 1)

    PlainLabel {
        objectName: "choice_label"
        x: 10
        y: (30 - height) / 2
        text: row.label
        font.pixelSize: 13
        color: Themed.text(144, 0.82, 0.239, 1)
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        objectName: "choice_click_area"
        width: row.width
        height: 30
        cursorShape: Qt.PointingHandCursor
        onClicked: row.chosen()
    }
}
