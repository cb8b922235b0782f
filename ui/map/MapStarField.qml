import QtQuick
import Zorvik
import Zorvik.Native

// The star look's field of stars over the whole canvas: streaks while they fly, dots while they stand still. Later
// rows are drawn over earlier ones.
Item {
    id: field

    property RowListModel stars: null
    property bool animated: false
    property real map_width: 0
    property real map_height: 0

    // Worked out once for all 260 stars, not once per star on every tick.
    readonly property color star_colour: Themed.background(144, 0.098, 1.0, 1)

    width: map_width
    height: map_height

    Repeater {
        objectName: "star_repeater"
        model: field.stars

        MapStar {
            required property var model

            colour: field.star_colour // qmllint disable unqualified
            animated: field.animated // qmllint disable unqualified
            map_width: field.map_width // qmllint disable unqualified
            map_height: field.map_height // qmllint disable unqualified
            head_x: model.x
            head_y: model.y
            tail_x: model.trail_x
            tail_y: model.trail_y
            size: model.size
            opacity: model.opacity
        }
    }
}
