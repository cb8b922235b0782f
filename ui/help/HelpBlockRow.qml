import QtQuick
import Zorvik

// One block of a help document, its line breaks already made: a heading, a paragraph or a list item with its bullet.
Item {
    id: row

    property string text: ""
    property int kind: 0

    readonly property bool heading: row.kind === 1
    readonly property bool list_item: row.kind === 2

    Loader {
        objectName: "help_bullet_slot"
        x: 22
        active: row.list_item
        visible: active

        sourceComponent: PlainLabel {
            objectName: "help_bullet"
            text: "•"
            font.pixelSize: 13
            font.weight: 700
            color: Themed.text(135.9, 0.72, 0.659, 1)
        }
    }

    PlainLabel {
        objectName: "help_block_text"
        x: row.list_item ? 40 : 20
        width: Math.max(0, row.width - 60)
        height: row.height
        text: row.text
        wrapMode: Text.NoWrap
        font.pixelSize: row.heading ? 15 : 13
        font.weight: row.heading ? 700 : 400
        color: row.heading ? Themed.text(137, 0.88, 0.361, 1) : "#26334d"
    }
}
