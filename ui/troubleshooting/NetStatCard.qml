import QtQuick
import Zorvik

// One small status card of the Internet test: a label over a large value. Cards stand side by side by index and
// share the card width less 24, at most 240 each.
Rectangle {
    id: card

    required property int index
    property string label: ""
    property string value: ""
    property real page_width: 0

    readonly property real shared_width: Math.min(card.page_width - 62, 780) - 24
    readonly property real card_width: Math.min(card.shared_width / 3, 240)

    x: card.index * (card.card_width + 12)
    width: card.card_width
    height: 64
    radius: 6
    color: "#ffffff"
    border.width: 1
    border.color: Themed.background(216, 0.196, 0.902, 1)

    PlainLabel {
        objectName: "stat_label"
        x: 14
        y: 10
        text: card.label
        font.pixelSize: 12
        color: Themed.text(146.2, 0.302, 0.416, 1)
    }

    PlainLabel {
        objectName: "stat_value"
        x: 14
        y: 30
        text: card.value
        font.pixelSize: 18
        font.weight: 700
        color: Themed.text(144, 0.82, 0.239, 1)
    }
}
