import QtQuick
import Zorvik

// The window's word on the listing, in a pale yellow box above the rows, across the item area and its scroll bar.
Rectangle {
    id: panel

    property var window

    x: panel.window && panel.window.sidebar_visible ? 252 : 12
    y: 218
    width: (panel.window ? panel.window.width : 0) - (panel.window && panel.window.sidebar_visible ? 240 : 0) - 24
    height: 54
    radius: 6
    color: Looks.warm_background
    border.width: 1
    border.color: "#e8b931"

    PlainLabel {
        objectName: "list_message_text"
        x: 12
        y: (54 - height) * 0.5
        width: panel.width - 24
        text: panel.window ? panel.window.list_message : ""
        font.pixelSize: 13
        color: Looks.warm_text
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
    }
}
