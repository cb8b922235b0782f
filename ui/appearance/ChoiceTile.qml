import QtQuick
import Zorvik

// A choice tile of the Appearance page: outlined and bold-labelled while chosen, lighter under the pointer while it
// is not. The tile only reports a click; it shows as chosen once the window's value says so.
Rectangle {
    id: tile

    property bool chosen: false

    readonly property bool hovered: touch.containsMouse
    readonly property int label_weight: tile.chosen ? 700 : 400

    signal picked

    height: 32
    radius: 6
    color: tile.chosen ? Themed.background(138.9, 0.081, 0.925, 1)
                       : tile.hovered ? Themed.background(141.8, 0.045, 0.957, 1)
                                      : Themed.background(137.1, 0.028, 0.984, 1)
    border.width: tile.chosen ? 2 : 1
    border.color: tile.chosen ? Themed.background(135.9, 0.72, 0.659, 1) : Themed.background(140, 0.166, 0.851, 1)

    // Above the tile's sample and label, so the whole tile answers the pointer.
    MouseArea {
        id: touch

        objectName: "tile_touch"
        z: 1
        width: tile.width
        height: 32
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.picked()
    }
}
