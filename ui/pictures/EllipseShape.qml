import QtQuick
import QtQuick.Shapes

// An ellipse inscribed in its box: two half-ellipse arcs from the middle of the left edge and back.
PicturePath {
    id: ellipse

    property alias fill: ellipse.fill_colour
    property alias outline_colour: ellipse.stroke_colour
    property alias outline_width: ellipse.stroke_width

    path: "M 0 " + height / 2 + " A " + width / 2 + " " + height / 2 + " 0 1 0 " + width + " " + height / 2 + " A "
          + width / 2 + " " + height / 2 + " 0 1 0 0 " + height / 2 + " Z"
    view_box: Qt.rect(0, 0, width, height)
}
