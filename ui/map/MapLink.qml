import QtQuick
import QtQuick.Shapes

// One stroke of a link from the map centre to a device or a folded group: as large as the canvas, one unit one
// pixel, shifted down by its layer's offset. A link with a corner point bends there.
Shape {
    id: link

    property real map_width: 0
    property real map_height: 0
    property real centre_x: 0.5
    property real centre_y: 0.5
    property real end_x: 0.5
    property real end_y: 0.5
    // A corner below 0 means a straight link.
    property real corner_x: -1
    property real corner_y: -1
    property real offset: 0
    property real line_width: 1
    property color line_colour: "transparent"

    readonly property point start_point: Qt.point(centre_x * map_width, centre_y * map_height)
    readonly property point end_point: Qt.point(end_x * map_width, end_y * map_height)
    readonly property var points: corner_x >= 0
                                  ? [start_point, Qt.point(corner_x * map_width, corner_y * map_height), end_point]
                                  : [start_point, end_point]

    y: offset
    width: map_width
    height: map_height
    antialiasing: true

    ShapePath {
        fillColor: "transparent"
        strokeColor: link.line_colour
        strokeWidth: link.line_width
        capStyle: ShapePath.FlatCap
        joinStyle: ShapePath.MiterJoin
        miterLimit: 4
        fillRule: ShapePath.WindingFill

        PathPolyline {
            path: link.points
        }
    }
}
