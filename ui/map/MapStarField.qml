import QtQuick
import Zorvik
import Zorvik.Native

// The star look's field of stars over the whole canvas: streaks while they fly, dots while they stand still. Later
// rows are drawn over earlier ones. One item draws them all (StarFieldLayer): a tick of the flying stars makes no
// item and runs no binding, and only the stars' own pixels are drawn again.
StarFieldLayer {
    id: field

    property real map_width: 0
    property real map_height: 0

    width: map_width
    height: map_height
    // Worked out once for all 260 stars.
    colour: Themed.background(144, 0.098, 1.0, 1)
}
