import QtQuick
import Zorvik

// One count above the "By device" table.
Rectangle {
    id: tile

    property string label: ""
    property string value: ""

    width: 130
    height: 52
    radius: 6
    color: Themed.background(137.1, 0.058, 0.949, 1)
    border.width: 1
    border.color: Themed.background(140, 0.166, 0.851, 1)

    PlainLabel {
        objectName: "tile_label"
        x: 10
        y: 6
        text: tile.label
        color: Themed.text(146.2, 0.302, 0.416, 1)
        font.pixelSize: 11
    }

    PlainLabel {
        objectName: "tile_value"
        x: 10
        y: 22
        text: tile.value
        color: Themed.text(144, 0.82, 0.239, 1)
        font.pixelSize: 20
        font.weight: 700
    }
}
