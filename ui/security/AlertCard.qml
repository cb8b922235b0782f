import QtQuick
import Zorvik

// One alert of the Security & Alerts page in its slot: a warm card 6 px shorter than the slot, with the sentence and
// a chevron, that leads where the matter is dealt with.
Item {
    id: slot

    property real card_width: 0
    property real slot_height: 52
    property string sentence: ""

    readonly property real card_height: slot.slot_height - 6
    readonly property color ink: Looks.dark ? "#ffd98a" : "#5a3a00"

    signal clicked

    width: slot.card_width
    height: slot.slot_height

    Rectangle {
        objectName: "alert_card_box"
        y: 3
        width: slot.card_width
        height: slot.card_height
        radius: 5
        color: Looks.dark ? "#4a3a12" : "#fff4e0"
        border.width: 1
        border.color: "#e8b931"

        PlainLabel {
            objectName: "alert_card_text"
            x: 10
            y: (slot.card_height - height) / 2
            width: Math.max(0, slot.card_width - 40)
            text: "⚠  " + slot.sentence
            color: slot.ink
            font.pixelSize: 13
            wrapMode: Text.WordWrap
        }

        PlainLabel {
            objectName: "alert_card_chevron"
            x: slot.card_width - 24
            y: (slot.card_height - height) / 2
            text: "›"
            color: slot.ink
            font.pixelSize: 22
        }

        MouseArea {
            objectName: "alert_card_touch"
            width: slot.card_width
            height: slot.card_height
            cursorShape: Qt.PointingHandCursor
            onClicked: slot.clicked()
        }
    }
}
