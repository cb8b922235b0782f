import QtQuick
import Zorvik
import Zorvik.Native

// The red mark over the picture of a device watched as an intruder. It takes no clicks of its own.
Rectangle {
    id: badge

    x: MapNodeGeometry.badge.x
    y: MapNodeGeometry.badge.y
    width: MapNodeGeometry.badge.width
    height: MapNodeGeometry.badge.height
    radius: 9
    color: "#d62828"
    border.width: 1
    border.color: Themed.background(0, 0.184, 1.0, 1.0)

    PlainLabel {
        objectName: "intruder_text"
        x: (badge.width - width) / 2
        y: (badge.height - height) / 2
        text: "Intruder"
        color: "#ffffff"
        font.pixelSize: 11
        font.weight: 700
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
