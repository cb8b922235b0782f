import QtQuick
import Zorvik

// The tinted box with a page's status sentence and its set-up button: green while ready, amber otherwise.
Rectangle {
    id: box

    property bool ready: false
    property string sentence: ""
    property string button_text: ""
    property bool button_enabled: true

    signal button_clicked

    height: 76
    radius: 8
    border.width: 1
    color: box.ready ? Themed.background(137.1, 0.058, 0.949, 1) : (Looks.dark ? "#4a3a12" : "#fff4e0")
    border.color: box.ready ? Themed.background(140, 0.166, 0.851, 1) : "#e8b931"

    PlainLabel {
        objectName: "status_sentence"
        x: 14
        y: 6
        width: Math.max(0, box.width - 208)
        height: 64
        text: box.sentence
        font.pixelSize: 13
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: Themed.text(144, 0.82, 0.239, 1)
    }

    PushButton {
        objectName: "status_button"
        x: box.width - 170
        y: 21
        width: 156
        text: box.button_text
        enabled: box.button_enabled
        onClicked: box.button_clicked()
    }
}
