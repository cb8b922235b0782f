import QtQuick
import Zorvik

// A label and value on a tinted stripe; rows stand 26 px apart and alternate their stripe colour. This look is the
// connection card's; NetServerRow changes the colours and which text is bold.
Rectangle {
    id: row

    required property int index
    property string label: ""
    property string value: ""
    property real page_width: 0
    property color even_colour: Themed.background(140, 0.036, 0.969, 1)
    property color odd_colour: Themed.background(137.1, 0.028, 0.984, 1)
    property int label_weight: 400
    property color label_colour: Themed.text(142.5, 0.151, 0.416, 1)
    property int value_weight: 700
    property color value_colour: Themed.text(144, 0.82, 0.239, 1)

    readonly property real row_width: Math.min(Math.min(row.page_width - 62, 780) - 24, 720)
    // Parity on the absolute remainder, so a stray fraction never flips a stripe.
    readonly property bool even: Math.abs(row.index % 2) < 0.000001

    y: 26 * row.index
    width: row.row_width
    height: 24
    color: row.even ? row.even_colour : row.odd_colour

    PlainLabel {
        objectName: "row_label"
        x: 10
        y: (24 - height) / 2
        width: 150
        text: row.label
        font.pixelSize: 12
        font.weight: row.label_weight
        color: row.label_colour
    }

    PlainLabel {
        objectName: "row_value"
        x: 170
        y: (24 - height) / 2
        width: Math.max(0, row.row_width - 180)
        text: row.value
        font.pixelSize: 12
        font.weight: row.value_weight
        color: row.value_colour
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
