import QtQuick
import Zorvik

// One of the four ellipses around the map centre; the innermost is faintly filled.
EllipseShape {
    id: orbit

    required property int index
    property real map_width: 0
    property real map_height: 0
    property real centre_x: 0.5
    property real centre_y: 0.5

    readonly property real orbit_number: index + 1

    x: map_width * centre_x - 115 * orbit_number
    y: map_height * centre_y - 70 * orbit_number + 10
    width: 230 * orbit_number
    height: 140 * orbit_number
    fill: orbit_number === 1 ? "#0cffffff" : "transparent"
    outline_colour: "#558fe6a3"
    outline_width: 1
}
