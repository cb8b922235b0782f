import QtQuick
import Zorvik

// One small label and value column of a wired port card.
Item {
    id: column

    required property int index
    property string label: ""
    property string value: ""

    x: 16 + 160 * column.index
    y: 110
    width: 150
    height: 50

    PlainLabel {
        objectName: "detail_label"
        text: column.label
        font.pixelSize: 11
        color: Themed.text(142.5, 0.151, 0.416, 1)
    }

    PlainLabel {
        objectName: "detail_value"
        y: 18
        width: 150
        text: column.value
        font.pixelSize: 14
        font.weight: 700
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Themed.text(144, 0.82, 0.239, 1)
    }
}
