import QtQuick
import Zorvik

// The red mark over the picture of a device watched as an intruder. It takes no clicks of its own.
Rectangle {
    id: badge

    x: 6
    y: 4
    width: 62
    height: 18
    radius: 9
    color: "#d62828"
    border.width: 1
    border.color: Themed.background(0, 0.184, 1.0, 1.0)

    PlainLabel {
        objectName: "intruder_text"
        x: (62 - width) / 2
        y: (18 - height) / 2
        text: "Intruder"
        color: "#ffffff"
        font.pixelSize: 11
        font.weight: 700
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
