import QtQuick
import Zorvik.Native

// An ellipse inscribed in its box: two half-ellipse arcs from the middle of the left edge and back.
PicturePath {
    id: ellipse

    property alias fill: ellipse.fill_colour
    property alias outline_colour: ellipse.stroke_colour
    property alias outline_width: ellipse.stroke_width

    path: PictureMaths.ellipse_path(width, height)
    view_box: Qt.rect(0, 0, width, height)
}
