import QtQuick
import Zorvik

// One coloured status pill of a device row, placed by its slot alone: a chip without text keeps its place empty, so
// the others never move. A label wider than its pill spills out evenly on both sides.
Item {
    id: chip

    property int slot: 0
    property string text: ""
    property color colour: "#000000"

    readonly property real body_width: chip.slot === 2 ? 150 : 100

    x: chip.slot === 3 ? 536 : 162 + 108 * chip.slot
    y: 38
    width: chip.body_width
    height: 20
    visible: chip.text !== ""

    Rectangle {
        objectName: "chip_body"
        width: chip.body_width
        height: 20
        radius: 10
        color: chip.colour
    }

    PlainLabel {
        objectName: "chip_label"
        x: (chip.body_width - width) / 2
        y: (20 - height) / 2
        text: chip.text
        color: "#ffffff"
        font.pixelSize: 11
        font.weight: 700
        maximumLineCount: 1
    }
}
