import QtQuick
import Zorvik

// "Do the same for the rest" of the name-clash question. The tick is always the window's value; the row has no state.
Item {
    id: row

    property bool checked: false

    signal toggled

    width: 380
    height: 28

    Rectangle {
        objectName: "same_for_rest_box"
        y: 5
        width: 18
        height: 18
        radius: 3
        border.width: 2
        border.color: Themed.background(135.9, 0.72, 0.659, 1)
        color: row.checked ? Themed.background(135.9, 0.72, 0.659, 1) : "#ffffffff"

        PlainLabel {
            objectName: "same_for_rest_mark"
            x: (18 - width) * 0.5
            y: (18 - height) * 0.5
            text: row.checked ? "✔" : ""
            font.pixelSize: 13
            font.weight: 700
            color: "#ffffffff"
        }
    }

    PlainLabel {
        objectName: "same_for_rest_label"
        x: 28
        y: (row.height - height) * 0.5
        text: "Do the same for the rest"
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 13
        color: Themed.text(144, 0.82, 0.239, 1)
    }

    MouseArea {
        objectName: "same_for_rest_area"
        width: row.width
        height: row.height
        onClicked: row.toggled()
    }
}
