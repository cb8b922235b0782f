import QtQuick

// A band across the whole width of a rounded screen, along its top or bottom edge, shaped to the screen's corners
// so that it never paints outside them.
PicturePath {
    id: band

    property real screen_radius: 0
    property bool at_top: true

    readonly property real r: Math.min(screen_radius, width / 2, height)

    path: at_top ? "M 0 " + r + " A " + r + " " + r + " 0 0 1 " + r + " 0 L " + (width - r) + " 0 A " + r + " " + r
                   + " 0 0 1 " + width + " " + r + " L " + width + " " + height + " L 0 " + height + " Z"
                 : "M 0 0 L " + width + " 0 L " + width + " " + (height - r) + " A " + r + " " + r + " 0 0 1 "
                   + (width - r) + " " + height + " L " + r + " " + height + " A " + r + " " + r + " 0 0 1 0 "
                   + (height - r) + " Z"
}
