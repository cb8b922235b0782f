import QtQuick
import Zorvik

// Shown instead of rows when the place has none, nothing is being listed and there is nothing else to say.
PlainLabel {
    id: notice

    property var window

    x: notice.window && notice.window.sidebar_visible ? 252 : 12
    y: 224
    text: "This folder is empty. Use Paste to add files to it."
    font.pixelSize: 13
    color: Themed.text(142.5, 0.151, 0.416, 1)
}
