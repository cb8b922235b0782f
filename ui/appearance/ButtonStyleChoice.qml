pragma ComponentBehavior: Bound

import QtQuick
import Zorvik

// A button style choice: a sample of four button colours side by side (or "=" for "Same as the look") and the
// style's name. It is chosen while the window's style number is the tile's.
ChoiceTile {
    id: tile

    property real number: 0
    property string name: ""
    property int current_style: 2

    readonly property bool same_as_look: Math.abs(tile.number) < 0.000001
    // NaN counts as 0 and numbers beyond the int range are held at its ends, as the window's callback takes them.
    readonly property int style_number: isNaN(tile.number) ? 0
                                                           : Math.max(-2147483648,
                                                                      Math.min(2147483647, Math.trunc(tile.number)))

    chosen: Math.abs(tile.current_style - tile.number) < 0.000001

    Rectangle {
        objectName: "style_badge"
        x: 8
        y: 6
        width: 20
        height: 20
        radius: 10
        visible: tile.same_as_look
        border.width: 1
        border.color: "#40000000"
        color: Themed.background(0, 0, 1, 1)

        PlainLabel {
            x: (20 - width) / 2
            y: (20 - height) / 2
            text: "="
            font.pixelSize: 13
            font.weight: 700
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: Themed.text(140, 0.506, 0.302, 1)
        }
    }

    // The strip's rounded corners are the outer stripes' own.
    Item {
        objectName: "style_strip"
        x: 8
        y: 6
        width: 32
        height: 20
        visible: !tile.same_as_look

        Repeater {
            model: [0, 1, 2, 3]

            ButtonStyleSwatch {
                required property int modelData

                style: tile.style_number
                value: modelData
                round_left: modelData === 0
                round_right: modelData === 3
            }
        }
    }

    PlainLabel {
        objectName: "choice_label"
        x: tile.same_as_look ? 36 : 50
        y: (32 - height) / 2
        width: Math.max(0, tile.width - (tile.same_as_look ? 42 : 56))
        text: tile.name
        font.pixelSize: 12
        font.weight: tile.label_weight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: Themed.text(144, 0.82, 0.239, 1)
    }
}
