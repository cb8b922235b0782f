import QtQuick
import Zorvik

// One 30-pixel row of the Zorvik Shares menu. A disabled entry keeps the arrow cursor, shows no hover and ignores
// clicks, so the menu stays open. Only the left button acts: other buttons fall through to the panel.
Item {
    id: entry

    property string text: ""
    property bool danger: false

    signal activated

    width: 180
    height: 30

    Rectangle {
        objectName: "menu_entry_background"
        width: entry.width
        height: entry.height
        color: entry.enabled && touch.containsMouse ? Themed.background(136.8, 0.106, 0.925, 1) : "transparent"
    }

    PlainLabel {
        objectName: "menu_entry_label"
        x: 14
        y: (entry.height - height) / 2
        width: entry.width - 28
        text: entry.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 13
        color: !entry.enabled ? Themed.text(138.8, 0.094, 0.667, 1)
                              : (entry.danger ? "#ffb02a2a" : Themed.text(144, 0.82, 0.239, 1))
    }

    // A disabled entry disables this area too: its clicks land on the panel, which does nothing with them.
    MouseArea {
        id: touch

        objectName: "menu_entry_area"
        width: entry.width
        height: entry.height
        hoverEnabled: true
        cursorShape: entry.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: {
            if (entry.enabled)
                entry.activated()
        }
    }
}
