import QtQuick
import Zorvik

// One finding of the LAN check: a signed title over a two-line explanation on a small card, green when fine and
// amber when it needs a look.
Item {
    id: row

    required property int index
    property string title: ""
    property string detail: ""
    property bool ok: false

    height: 62

    Rectangle {
        objectName: "check_card"
        y: 3
        width: row.width
        height: 56
        radius: 5
        border.width: 1
        color: row.ok ? Themed.background(137.1, 0.058, 0.949, 1) : Looks.warm_background
        border.color: row.ok ? Themed.background(140, 0.166, 0.851, 1) : "#e8b931"
    }

    PlainLabel {
        objectName: "check_title"
        x: 12
        y: 7
        text: (row.ok ? "✔  " : "⚠  ") + row.title
        font.pixelSize: 13
        font.weight: 700
        color: row.ok ? Themed.text(144, 0.82, 0.239, 1) : Looks.warm_text
    }

    PlainLabel {
        objectName: "check_detail"
        x: 12
        y: 25
        width: Math.max(0, row.width - 24)
        height: 28
        text: row.detail
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        color: Themed.text(151, 0.354, 0.322, 1)
    }
}
