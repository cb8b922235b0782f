import QtQuick
import Zorvik

// One count chip at the right end of the summary banner. Chips keep a fixed 128 px pitch from the page's width, not
// from their content.
Rectangle {
    id: chip

    required property int index
    property string label: ""
    property color colour: PagePalette.chip_good
    property real value: 0
    property real page_width: 0

    x: page_width - 444 + 128 * index
    y: 18
    width: 120
    height: 72
    radius: 8
    color: PagePalette.chip_fill

    Rectangle {
        objectName: "chip_bar"
        y: 68
        width: 120
        height: 4
        radius: 2
        color: chip.colour
    }

    PlainLabel {
        objectName: "chip_number"
        x: (120 - width) / 2
        y: 6
        height: 42
        // Counts are whole numbers: no fraction and no digit grouping.
        text: Number.isInteger(chip.value) ? chip.value.toFixed(0) : String(chip.value)
        color: PagePalette.chip_number
        font.pixelSize: 32
        font.weight: 700
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    PlainLabel {
        objectName: "chip_label"
        x: (120 - width) / 2
        y: 46
        height: 18
        text: chip.label
        color: PagePalette.chip_label
        font.pixelSize: 12
        horizontalAlignment: Text.AlignHCenter
    }
}
