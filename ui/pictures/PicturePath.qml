import QtQuick
import QtQuick.Shapes
import Zorvik.Native

// A path given in the coordinates of its view box. The view box is fitted into the item less the stroke width,
// with one scale for both axes, and centred; the stroke width itself is not scaled.
Shape {
    id: picture_path

    property string path: ""
    property rect view_box: Qt.rect(0, 0, width, height)
    property color fill_colour: "transparent"
    property ShapeGradient fill_gradient: null
    property color stroke_colour: "transparent"
    property real stroke_width: 0
    property int cap_style: ShapePath.FlatCap
    property int join_style: ShapePath.MiterJoin

    // The coordinates themselves are fitted, not the item scaled, so the stroke keeps its width.
    function fitted_path(commands: string, box: rect, item_width: real, item_height: real, stroke: real): string {
        return PictureMaths.fitted_path(commands, box, item_width, item_height, stroke)
    }

    antialiasing: true

    ShapePath {
        // The GL renderer leaves out a fill whose colour is fully transparent even when a gradient paints it; the
        // gradient hides the colour under both renderers, so with one the colour is opaque.
        fillColor: picture_path.fill_gradient ? "black" : picture_path.fill_colour
        fillGradient: picture_path.fill_gradient
        strokeColor: picture_path.stroke_width > 0 ? picture_path.stroke_colour : "transparent"
        strokeWidth: picture_path.stroke_width > 0 ? picture_path.stroke_width : -1
        capStyle: picture_path.cap_style
        joinStyle: picture_path.join_style
        miterLimit: 4
        fillRule: ShapePath.WindingFill

        PathSvg {
            path: picture_path.fitted_path(picture_path.path, picture_path.view_box, picture_path.width,
                                           picture_path.height, picture_path.stroke_width)
        }
    }
}
