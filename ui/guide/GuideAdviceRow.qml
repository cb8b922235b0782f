import QtQuick
import Zorvik

// One sentence of the Guide's "Network Advice": a bordered box with a round badge, "!" in the attention look and
// "i" in the normal one. A long sentence wraps and stays centred on the row's middle, also past its edges.
Item {
    id: row

    property string text: ""
    property bool attention: false
    property real row_width: 0
    property real row_height: 44

    width: row.row_width
    height: row.row_height

    Rectangle {
        objectName: "advice_box"
        width: row.row_width
        height: row.row_height
        radius: 6
        border.width: 1
        border.color: row.attention ? "#e8b931" : Themed.background(136.4, 0.141, 0.918, 1)
        color: row.attention ? (Looks.dark ? "#4a3a12" : "#fff4e0") : Themed.background(0, 0, 1, 1)

        Rectangle {
            objectName: "advice_badge"
            x: 10
            y: 10
            width: 24
            height: 24
            radius: 12
            color: row.attention ? "#e02424" : "#2fcf5a"

            PlainLabel {
                objectName: "advice_symbol"
                x: (24 - width) / 2
                y: (24 - height) / 2
                text: row.attention ? "!" : "i"
                color: "#ffffff"
                font.weight: 700
            }
        }

        PlainLabel {
            objectName: "advice_sentence"
            x: 46
            y: (row.row_height - height) / 2
            width: Math.max(0, row.row_width - 56)
            text: row.text
            font.pixelSize: 13
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
            color: row.attention ? (Looks.dark ? "#ffd98a" : "#5a3a00") : Themed.text(137, 0.88, 0.361, 1)
        }
    }
}
