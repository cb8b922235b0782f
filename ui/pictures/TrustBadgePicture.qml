import QtQuick
import Zorvik

// The trust disc at the picture's upper right: green with a tick for a trusted device, orange with "!" otherwise.
Rectangle {
    id: root

    property bool trusted: false

    x: 86
    y: 2
    width: 20
    height: 20
    radius: 10
    color: root.trusted ? "#2fa84f" : "#e08a1e"
    border.width: 1
    border.color: "#ffffff"

    PlainLabel {
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        text: root.trusted ? "✓" : "!"
        color: "#ffffff"
        font.pixelSize: 13
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
