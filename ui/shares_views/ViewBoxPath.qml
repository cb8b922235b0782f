import QtQuick
import QtQuick.Shapes
import Zorvik

// Line commands written in a square view box of side `view_size`, drawn over the whole (square) item with the stroke
// kept at its width. PicturePath fits a view box into the item less the stroke, so the box it is handed is shrunk
// about its centre by that share: the commands then land at exactly item side / view size.
PicturePath {
    id: view_box_path

    property real view_size: 24
    readonly property real fitted_side: width > 0 ? view_size * Math.max(width - stroke_width, 0) / width : 0

    view_box: Qt.rect((view_size - fitted_side) / 2, (view_size - fitted_side) / 2, fitted_side, fitted_side)
    cap_style: ShapePath.RoundCap
    join_style: ShapePath.RoundJoin
}
