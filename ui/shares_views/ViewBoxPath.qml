import QtQuick
import QtQuick.Shapes
import Zorvik

// Line commands written in a square view box of side `view_size`, drawn smooth over the whole (square) item with the
// stroke kept at its width. PicturePath fits a view box into the item less the stroke, so the box it is handed is
// shrunk about its centre by that share: the commands then land at exactly item side / view size.
SmoothDrawing {
    id: view_box_path

    property real view_size: 24
    property string path: ""
    property color fill_colour: "transparent"
    property color stroke_colour: "transparent"
    property real stroke_width: 0
    readonly property real fitted_side: width > 0 ? view_size * Math.max(width - stroke_width, 0) / width : 0

    PicturePath {
        width: view_box_path.width
        height: view_box_path.height
        path: view_box_path.path
        view_box: Qt.rect((view_box_path.view_size - view_box_path.fitted_side) / 2,
                          (view_box_path.view_size - view_box_path.fitted_side) / 2, view_box_path.fitted_side,
                          view_box_path.fitted_side)
        fill_colour: view_box_path.fill_colour
        stroke_colour: view_box_path.stroke_colour
        stroke_width: view_box_path.stroke_width
        cap_style: ShapePath.RoundCap
        join_style: ShapePath.RoundJoin
    }
}
