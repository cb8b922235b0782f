import QtQuick
import Zorvik

// One know-how tip of the Guide: a white card with a green strip, a bold title and the tip. It takes no clicks.
Rectangle {
    id: card

    property string title: ""
    property string body: ""
    property real card_width: 0

    width: card.card_width
    height: 72
    radius: 6
    color: "#ffffff"
    border.width: 1
    border.color: Themed.background(136.4, 0.141, 0.918, 1)

    Rectangle {
        objectName: "card_strip"
        width: 5
        height: 72
        color: Themed.background(136.1, 0.773, 0.812, 1)
    }

    PlainLabel {
        objectName: "card_title"
        x: 16
        y: 8
        width: Math.max(0, card.card_width - 26)
        height: 18
        text: card.title
        font.pixelSize: 13
        font.weight: 700
        elide: Text.ElideRight
        color: Themed.text(137, 0.88, 0.361, 1)
    }

    PlainLabel {
        objectName: "card_body"
        x: 16
        y: 28
        width: Math.max(0, card.card_width - 26)
        height: 38
        text: card.body
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        color: Themed.text(142.2, 0.3, 0.353, 1)
    }
}
