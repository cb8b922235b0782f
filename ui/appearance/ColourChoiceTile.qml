import QtQuick
import Zorvik

// A colour choice: the colour's dot and its name. In the pedestal and folder sections the empty key is "Same as
// the look", shown as a white dot with "="; the theme tiles always show their own colour.
ChoiceTile {
    id: tile

    property string key: ""
    property string label: ""
    property color dot_colour: "transparent"
    property bool offers_same_as_look: true

    readonly property bool same_as_look: tile.offers_same_as_look && tile.key === ""

    Rectangle {
        objectName: "choice_dot"
        x: 8
        y: 6
        width: 20
        height: 20
        radius: 10
        border.width: 1
        border.color: "#40000000"
        color: tile.same_as_look ? Themed.background(0, 0, 1, 1) : tile.dot_colour

        PlainLabel {
            objectName: "choice_badge"
            x: (20 - width) / 2
            y: (20 - height) / 2
            visible: tile.same_as_look
            text: "="
            font.pixelSize: 13
            font.weight: 700
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: Themed.text(140, 0.506, 0.302, 1)
        }
    }

    PlainLabel {
        objectName: "choice_label"
        x: 36
        y: (32 - height) / 2
        width: Math.max(0, tile.width - 42)
        text: tile.label
        font.pixelSize: 12
        font.weight: tile.label_weight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: Themed.text(144, 0.82, 0.239, 1)
    }
}
