import QtQuick
import QtQuick.Shapes
import Zorvik
import Zorvik.Native

// One kind of device: its picture on a green glow and its name. Hovering thickens and darkens the border.
Rectangle {
    id: tile

    property string picture_kind: ""
    property string label: ""
    // The part of the scrolling area's content in sight, in the coordinates the tile is placed in. The picture box is
    // hidden while it lies wholly outside that part: the software renderer draws a shape that lies wholly outside its
    // clip with no clip at all, so it would show over the page's header.
    property real shown_top: -Infinity
    property real shown_bottom: Infinity

    readonly property bool hovered: touch.containsMouse
    readonly property real box_width: Math.max(0, tile.width - 12)
    readonly property bool picture_box_in_sight: tile.y + 100 > tile.shown_top && tile.y + 6 < tile.shown_bottom

    signal picked

    height: 142
    radius: 8
    color: tile.hovered ? Themed.background(138.8, 0.066, 0.953, 1) : Themed.background(140, 0.036, 0.98, 1)
    border.width: tile.hovered ? 2 : 1
    border.color: tile.hovered ? Themed.background(135.9, 0.72, 0.659, 1) : Themed.background(139.5, 0.204, 0.827, 1)

    SmoothDrawing {
        objectName: "tile_picture_box"
        x: 6
        y: 6
        width: tile.box_width
        height: 94
        visible: tile.picture_box_in_sight

        Shape {
            width: tile.box_width
            height: 94

            ShapePath {
                strokeWidth: 0
                strokeColor: "transparent"
                fillRule: ShapePath.WindingFill
                joinStyle: ShapePath.MiterJoin
                miterLimit: 4
                capStyle: ShapePath.FlatCap
                // Circular, centred; the edge stop reaches the box's corners.
                fillGradient: RadialGradient {
                    centerX: tile.box_width / 2
                    centerY: 47
                    centerRadius: Math.sqrt(tile.box_width * tile.box_width / 4 + 47 * 47)
                    focalX: tile.box_width / 2
                    focalY: 47

                    GradientStop {
                        position: 0
                        color: Themed.background(144.8, 0.79, 0.541, 1)
                    }
                    GradientStop {
                        position: 1
                        color: Themed.background(149, 0.861, 0.282, 1)
                    }
                }

                PathSvg {
                    path: "M 6 0 H " + (tile.box_width - 6) + " A 6 6 0 0 1 " + tile.box_width + " 6 V 88 A 6 6 0 0 1 "
                          + (tile.box_width - 6) + " 94 H 6 A 6 6 0 0 1 0 88 V 6 A 6 6 0 0 1 6 0 Z"
                }
            }

            DevicePictureWidget {
                objectName: "tile_picture"
                x: (tile.width - 122) / 2
                y: 4
                kind: tile.picture_kind
                // A kind to add, not a device yet: always shown trusted and online.
                trusted: true
                online: true
                // Its parts are shapes too, and a part may lie wholly outside the area while the box is partly in it.
                as_image: !Renderer.graphics_api
            }
        }
    }

    PlainLabel {
        objectName: "tile_label"
        x: 8
        y: 102
        width: Math.max(0, tile.width - 16)
        height: 36
        text: tile.label
        font.pixelSize: 13
        font.weight: 700
        color: Themed.text(144, 0.82, 0.239, 1)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
    }

    MouseArea {
        id: touch

        objectName: "tile_touch"
        width: tile.width
        height: 142
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.picked()
    }
}
