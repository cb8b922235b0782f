pragma ComponentBehavior: Bound

import QtQuick

// A soft shadow under a rounded panel, made of widening translucent rounded rectangles: blur effects do not draw on
// the software renderer.
Item {
    id: shadow

    property real radius: 6
    property real blur: 8
    property real offset_y: 2
    // The darkness where every layer overlaps, under the panel's middle.
    property real strength: 0.4

    Repeater {
        model: Math.max(1, Math.round(shadow.blur))

        Rectangle {
            required property int index

            readonly property real spread: index + 1 - shadow.blur / 2

            x: -spread
            y: shadow.offset_y - spread
            width: shadow.width + 2 * spread
            height: shadow.height + 2 * spread
            radius: Math.max(0, shadow.radius + spread)
            color: Qt.rgba(0, 0, 0, 1 - Math.pow(1 - shadow.strength, 1 / Math.max(1, Math.round(shadow.blur))))
        }
    }
}
