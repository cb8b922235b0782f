import QtQuick

// One star: a round-capped streak from its tail to its head while the stars fly, else a disc on its head. Both are
// one rounded rectangle (the streak turned about its tail), which stays cheap at 30 updates a second.
Rectangle {
    id: star

    required property int index
    property color colour: "#e6fff0"
    property bool animated: false
    property real map_width: 0
    property real map_height: 0
    property real head_x: 0
    property real head_y: 0
    property real tail_x: 0
    property real tail_y: 0
    property real size: 0

    readonly property real head_px: head_x * map_width
    readonly property real head_py: head_y * map_height
    readonly property real tail_px: animated ? tail_x * map_width : head_px
    readonly property real tail_py: animated ? tail_y * map_height : head_py
    readonly property real length: Math.hypot(head_px - tail_px, head_py - tail_py)
    readonly property real angle: Math.atan2(head_py - tail_py, head_px - tail_px)

    objectName: animated ? "star_streak" : "star_dot"
    // The streak's rounded ends reach half its width past the tail and the head.
    x: animated ? tail_px - size * 0.5 * Math.cos(angle) : head_px - size
    y: animated ? tail_py - size * 0.5 * Math.sin(angle) - size * 0.5 : head_py - size
    width: animated ? length + size : 2 * size
    height: animated ? size : 2 * size
    radius: animated ? size * 0.5 : size
    transformOrigin: Item.Left
    rotation: animated ? angle * 180 / Math.PI : 0
    color: colour
}
