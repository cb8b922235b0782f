import QtQuick
import QtQuick.Shapes
import Zorvik

// A map background choice: a small preview of the background and its name. The star field's preview is a night
// sky with four stars; any other background previews the look's own light-to-dark glow.
ChoiceTile {
    id: tile

    property string key: ""
    property string label: ""
    // The part of the scrolling area's content in sight, in the coordinates the tile is placed in. The preview is
    // hidden while it lies wholly outside that part: the software renderer draws a shape that lies wholly outside its
    // clip with no clip at all, so the glow would show over the page's header.
    property real shown_top: -Infinity
    property real shown_bottom: Infinity

    readonly property bool stars: tile.key === "stars"
    readonly property bool preview_in_sight: tile.y + 26 > tile.shown_top && tile.y + 6 < tile.shown_bottom
    readonly property var star_dots: [
        {
            x: 5,
            y: 4,
            size: 2,
            colour: "#ffffffff",
            radius: 1
        },
        {
            x: 17,
            y: 9,
            size: 2,
            colour: "#ffffffff",
            radius: 1
        },
        {
            x: 10,
            y: 14,
            size: 1,
            colour: "#ffcfe9d8",
            radius: 0
        },
        {
            x: 23,
            y: 3,
            size: 1,
            colour: "#ffcfe9d8",
            radius: 0
        }
    ]

    Rectangle {
        objectName: "map_preview"
        x: 8
        y: 6
        width: 28
        height: 20
        radius: 4
        visible: tile.preview_in_sight
        color: tile.stars ? Themed.background(150, 0.778, 0.071, 1) : "transparent"

        SmoothDrawing {
            objectName: "map_preview_glow"
            width: 28
            height: 20
            visible: !tile.stars

            Shape {
                width: 28
                height: 20

                ShapePath {
                    strokeWidth: -1
                    strokeColor: "transparent"
                    fillRule: ShapePath.WindingFill
                    joinStyle: ShapePath.MiterJoin
                    miterLimit: 4
                    capStyle: ShapePath.FlatCap
                    // A circle around the middle that reaches the farthest corner.
                    fillGradient: RadialGradient {
                        centerX: 14
                        centerY: 10
                        centerRadius: Math.sqrt(14 * 14 + 10 * 10)
                        focalX: 14
                        focalY: 10

                        GradientStop {
                            position: 0
                            color: Themed.background(144.9, 0.799, 0.604, 1)
                        }
                        GradientStop {
                            position: 0.5
                            color: Themed.background(149.1, 0.861, 0.31, 1)
                        }
                        GradientStop {
                            position: 1
                            color: Themed.background(151.6, 0.826, 0.09, 1)
                        }
                    }
                    startX: 4
                    startY: 0

                    PathLine {
                        x: 24
                        y: 0
                    }
                    PathArc {
                        x: 28
                        y: 4
                        radiusX: 4
                        radiusY: 4
                    }
                    PathLine {
                        x: 28
                        y: 16
                    }
                    PathArc {
                        x: 24
                        y: 20
                        radiusX: 4
                        radiusY: 4
                    }
                    PathLine {
                        x: 4
                        y: 20
                    }
                    PathArc {
                        x: 0
                        y: 16
                        radiusX: 4
                        radiusY: 4
                    }
                    PathLine {
                        x: 0
                        y: 4
                    }
                    PathArc {
                        x: 4
                        y: 0
                        radiusX: 4
                        radiusY: 4
                    }
                }
            }
        }

        Repeater {
            model: tile.stars ? tile.star_dots : []

            Rectangle {
                required property var modelData

                objectName: "star_dot"
                x: modelData.x
                y: modelData.y
                width: modelData.size
                height: modelData.size
                radius: modelData.radius
                color: modelData.colour
            }
        }
    }

    PlainLabel {
        objectName: "choice_label"
        x: 44
        y: (32 - height) / 2
        width: Math.max(0, tile.width - 50)
        text: tile.label
        font.pixelSize: 12
        font.weight: tile.label_weight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: Themed.text(144, 0.82, 0.239, 1)
    }
}
