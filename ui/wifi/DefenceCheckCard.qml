import QtQuick
import Zorvik

// One finding of the Wi-Fi defence check: green with a tick when it passed, red with a cross when it is serious,
// amber with a warning sign otherwise. A passed finding wins over a serious flag.
Item {
    id: card

    property string title: ""
    property string detail: ""
    property bool ok: false
    property bool serious: false
    property bool dimmed: false

    readonly property int level: card.ok ? 0 : card.serious ? 1 : 2

    height: 76
    // The last run stays readable but dimmed while a new check runs.
    opacity: card.dimmed ? 0.4 : 1

    Rectangle {
        objectName: "check_card_box"
        y: 3
        width: card.width
        height: 70
        radius: 5
        border.width: 1
        color: card.level === 0 ? Themed.background(137.1, 0.058, 0.949, 1)
                                : card.level === 1 ? Themed.background(0, 0.124, 0.984, 1) : Looks.warm_background
        border.color: card.level === 0 ? Themed.background(140, 0.166, 0.851, 1)
                                       : card.level === 1 ? "#d9534f" : "#e8b931"
    }

    PlainLabel {
        objectName: "check_card_title"
        x: 12
        y: 7
        text: ["✔  ", "✖  ", "⚠  "][card.level] + card.title
        font.pixelSize: 13
        font.weight: 700
        maximumLineCount: 1
        color: card.level === 0 ? Themed.text(144, 0.82, 0.239, 1) : card.level === 1 ? "#7a1212" : Looks.warm_text
    }

    PlainLabel {
        objectName: "check_card_detail"
        x: 12
        y: 26
        width: Math.max(0, card.width - 24)
        height: 42
        text: card.detail
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        color: Themed.text(151, 0.354, 0.322, 1)
    }
}
