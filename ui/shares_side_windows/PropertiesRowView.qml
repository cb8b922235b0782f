import QtQuick
import Zorvik

// One line of the Properties window: the fact's name in bold, the fact beside it and a divider under both.
Item {
    id: line

    property int row_index: 0
    property string label: ""
    property string value: ""
    property real window_width: 0
    required property SideWindowColours colours

    x: 0
    y: row_index * 40 + 8
    width: window_width
    height: 40

    PlainLabel {
        objectName: "properties_row_label"
        x: 18
        y: 0
        width: 110
        height: 40
        text: line.label
        font.pixelSize: 13
        font.weight: 700
        color: line.colours.text(140.7, 0.322, 0.353, 1)
        verticalAlignment: Text.AlignVCenter
    }
    PlainLabel {
        objectName: "properties_row_value"
        x: 134
        y: 0
        width: line.window_width - 152
        height: 40
        text: line.value
        font.pixelSize: 13
        color: line.colours.text(144, 0.82, 0.239, 1)
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    Rectangle {
        objectName: "properties_row_divider"
        x: 0
        y: 39
        width: line.window_width
        height: 1
        color: line.colours.background(138.9, 0.079, 0.937, 1)
    }
}
