import QtQuick
import Zorvik

// One finding of the sharing check: a marked title over a two-line explanation on a card, green when it passed,
// red for a problem to fix and amber for something to look at. Dimmed while a new check runs.
Item {
    id: row

    property string title: ""
    property string detail: ""
    property bool failed: false
    property bool ok: false
    property bool busy: false

    readonly property color title_colour: row.ok ? Themed.text(144, 0.82, 0.239, 1)
                                                 : (row.failed ? "#7a1212" : Looks.warm_text)

    height: 66
    opacity: row.busy ? 0.4 : 1

    Rectangle {
        objectName: "check_card"
        y: 3
        width: row.width
        height: 60
        radius: 5
        border.width: 1
        color: row.ok ? Themed.background(137.1, 0.058, 0.949, 1)
                      : (row.failed ? Themed.background(0, 0.124, 0.984, 1) : Looks.warm_background)
        border.color: row.ok ? Themed.background(140, 0.166, 0.851, 1) : (row.failed ? "#d9534f" : "#e8b931")
    }

    PlainLabel {
        objectName: "check_title"
        x: 12
        y: 7
        width: Math.max(0, row.width - 24)
        text: (row.ok ? "✔  " : (row.failed ? "✖  " : "⚠  ")) + row.title
        font.pixelSize: 13
        font.weight: 700
        elide: Text.ElideRight
        maximumLineCount: 1
        color: row.title_colour
    }

    PlainLabel {
        objectName: "check_detail"
        x: 12
        y: 26
        width: Math.max(0, row.width - 24)
        height: 32
        text: row.detail
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        color: Themed.text(151, 0.354, 0.322, 1)
    }
}
