import QtQuick
import Zorvik

// A page's message: green for good news, amber otherwise; it grows with its wrapped sentence.
Rectangle {
    id: box

    property string message: ""
    property bool good: false

    height: message_text.height + 20
    radius: 6
    border.width: 1
    color: box.good ? Themed.background(137.1, 0.058, 0.949, 1) : (Looks.dark ? "#4a3a12" : "#fff4e0")
    border.color: box.good ? Themed.background(140, 0.166, 0.851, 1) : "#e8b931"

    PlainLabel {
        id: message_text

        objectName: "message_text"
        x: 12
        y: 10
        width: Math.max(0, box.width - 24)
        text: box.message
        font.pixelSize: 13
        wrapMode: Text.WordWrap
        color: box.good ? Themed.text(144, 0.82, 0.239, 1) : (Looks.dark ? "#ffd98a" : "#5a3a00")
    }
}
