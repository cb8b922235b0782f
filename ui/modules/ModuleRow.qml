import QtQuick
import Zorvik

// A module's card: its name with a note in brackets, what it does, its state in a pill and "Open".
Rectangle {
    id: card

    property real card_width: 0
    property string module_name: ""
    property string note: ""
    property string description: ""
    property string state_word: ""

    // Only the exact word gets the check mark and the themed pill.
    readonly property bool installed: card.state_word === "Installed"

    signal opened

    width: Math.max(0, card.card_width)
    height: 86
    radius: 8
    border.width: 1
    border.color: Themed.background(140, 0.166, 0.851, 1)
    color: Themed.background(0, 0, 1, 1)

    PlainLabel {
        objectName: "module_title"
        x: 16
        y: 10
        width: Math.max(0, card.card_width - 150)
        text: card.module_name + "  (" + card.note + ")"
        font.pixelSize: 15
        font.weight: 700
        elide: Text.ElideRight
        color: Themed.text(137, 0.88, 0.361, 1)
    }

    PlainLabel {
        objectName: "module_description"
        x: 16
        y: 36
        width: Math.max(0, card.card_width - 150)
        height: 40
        text: card.description
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        color: Themed.text(142.2, 0.3, 0.353, 1)
    }

    Rectangle {
        objectName: "module_state_pill"
        x: card.card_width - 116
        y: 12
        width: 100
        height: 26
        radius: 13
        color: card.installed ? Themed.background(136.2, 0.108, 0.941, 1) : "#ffeeeeee"

        PlainLabel {
            objectName: "module_state_label"
            x: (100 - width) / 2
            y: (26 - height) / 2
            text: card.installed ? "✓  Installed" : card.state_word
            font.pixelSize: 12
            font.weight: 700
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: Themed.text(137, 0.88, 0.361, 1)
        }
    }

    PushButton {
        objectName: "module_open_button"
        x: card.card_width - 116
        y: 46
        width: 100
        text: "Open"
        onClicked: card.opened()
    }
}
