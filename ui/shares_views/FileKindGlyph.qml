import QtQuick
import Zorvik

// The line glyph that tells a file's kind on its page; kinds are compared whole and case-sensitively, and any
// word without a glyph of its own gets the angle brackets.
ViewBoxPath {
    id: glyph

    property string kind: ""

    readonly property color image_colour: Themed.background(154.6, 0.799, 0.604, 1)
    readonly property color sheet_colour: Themed.background(131.9, 0.706, 0.561, 1)
    readonly property color other_colour: Themed.background(142.5, 0.151, 0.416, 1)

    view_size: 24
    stroke_width: 2
    stroke_colour: kind === "video" ? "#ffc8457a"
                 : kind === "audio" ? "#ffd17f2a"
                 : kind === "image" ? image_colour
                 : kind === "doc" ? "#ffc0663b"
                 : kind === "sheet" ? sheet_colour
                 : kind === "archive" ? "#ff148ac2" : other_colour
    // Only the play triangle and the mountains are solid shapes, filled with their stroke's colour.
    fill_colour: kind === "video" || kind === "image" ? stroke_colour : "transparent"
    path: kind === "video" ? "M 7 4 L 20 12 L 7 20 Z"
        : kind === "audio" ? "M 9 6 L 19 4 L 19 16 M 9 6 L 9 18 M 4 18 A 3 3 0 1 0 10 18 A 3 3 0 1 0 4 18 "
                             + "M 14 16 A 3 3 0 1 0 20 16 A 3 3 0 1 0 14 16"
        : kind === "image" ? "M 2 20 L 9 9 L 14 16 L 17 12 L 22 20 Z"
        : kind === "doc" ? "M 4 5 L 20 5 M 4 11 L 20 11 M 4 17 L 14 17"
        : kind === "sheet" ? "M 3 4 L 21 4 L 21 20 L 3 20 Z M 3 12 L 21 12 M 12 4 L 12 20"
        : kind === "archive" ? "M 12 2 L 12 22 M 9 5 L 12 5 M 12 8 L 15 8 M 9 11 L 12 11 M 12 14 L 15 14 M 9 17 L 12 17"
        : "M 9 6 L 3 12 L 9 18 M 15 6 L 21 12 L 15 18"
}
