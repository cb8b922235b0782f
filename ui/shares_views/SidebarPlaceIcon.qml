import QtQuick
import Zorvik

// The line picture of a sidebar row that is not a share or folder: a globe for the network, a monitor otherwise.
ViewBoxPath {
    property int kind: 0

    width: 18
    height: 18
    view_size: 24
    stroke_width: 2
    stroke_colour: Themed.background(137, 0.88, 0.361, 1)
    path: kind === 0
          ? "M 12 3 A 9 9 0 1 0 12 21 A 9 9 0 1 0 12 3 M 3 12 L 21 12 M 12 3 C 7 8 7 16 12 21 M 12 3 C 17 8 17 16 12 21"
          : "M 3 4 L 21 4 L 21 16 L 3 16 Z M 9 20 L 15 20 M 12 16 L 12 20"
}
