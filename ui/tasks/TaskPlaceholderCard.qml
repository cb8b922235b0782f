import QtQuick
import Zorvik

// What the task frame shows for a title no task page serves: one pale card that says so and points back to the list.
Rectangle {
    id: root

    property real page_width: 0

    x: 24
    y: 130
    width: Math.min(root.page_width - 48, 520)
    height: 64
    radius: 8
    border.width: 1
    border.color: Themed.background(140, 0.166, 0.851, 1)
    color: Themed.background(137.1, 0.058, 0.949, 1)

    // Centred on the card even when the wrapped sentence is taller than it.
    PlainLabel {
        objectName: "placeholder_text"
        x: 14
        y: (64 - height) / 2
        width: root.width - 28
        text: "This job is still being built. It will work right here, in this space, and \"All tasks\" brings you back to the list."
        color: Themed.text(151, 0.354, 0.322, 1)
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
    }
}
