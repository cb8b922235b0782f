pragma ComponentBehavior: Bound

import QtQuick
import Zorvik.Native

// A box with depth, drawn in its picture's coordinates: the top layers from the back, the side layers over all but
// a thin band of each, the front face and a white sheen over its upper part.
Item {
    id: slab

    property rect face: Qt.rect(0, 0, 0, 0)
    property real radius: 0
    property real depth: 0
    property int layers: 0
    property color top_colour: "transparent"
    property color side_colour: "transparent"
    property color front_colour: "transparent"
    property int sheen_alpha: 0
    property real sheen_fraction: 0.5

    Repeater {
        model: PictureMaths.slab_top_layers(slab.face, slab.radius, slab.depth, slab.layers)

        Rectangle {
            required property var modelData

            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            radius: modelData.radius
            color: slab.top_colour
        }
    }

    Repeater {
        model: PictureMaths.slab_side_layers(slab.face, slab.radius, slab.depth, slab.layers)

        Rectangle {
            required property var modelData

            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            radius: modelData.radius
            color: slab.side_colour
        }
    }

    Rectangle {
        x: slab.face.x
        y: slab.face.y
        width: slab.face.width
        height: slab.face.height
        radius: slab.radius
        color: slab.front_colour
    }

    Rectangle {
        x: slab.face.x
        y: slab.face.y
        width: slab.face.width
        height: slab.face.height * slab.sheen_fraction
        radius: Math.min(slab.radius, height / 2)
        color: Qt.rgba(1, 1, 1, slab.sheen_alpha / 255)
    }
}
