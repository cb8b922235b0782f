import QtQuick
import Zorvik

// The green pill on the card of the network this computer is joined to.
Rectangle {
    id: badge

    objectName: "connected_badge"
    width: 104
    height: 26
    radius: 13
    color: Themed.background(135.9, 0.72, 0.659, 1)

    PlainLabel {
        objectName: "badge_label"
        x: (badge.width - width) / 2
        y: (badge.height - height) / 2
        text: "Connected"
        font.pixelSize: 12
        font.weight: 700
        color: "#ffffff"
    }
}
