import QtQuick
import QtQuick.Shapes
import Zorvik

// One task tile: a coloured icon box with a white line picture, the task's title and a short description. Only the
// pointer acts on it: hovering lifts the icon box, a click anywhere on its band raises `clicked`.
Item {
    id: root

    property string title: ""
    property string description: ""
    // The picture drawn in the icon box, named by its task title (TaskPicture).
    property string icon: ""
    property string glyph: ""
    property color accent: "#2fcf5a"
    // The icon box rises by 2 px over its unmoving shadow while the pointer is on the tile.
    property real icon_top: root.tile_hovered ? 2 : 4

    readonly property bool tile_hovered: touch_area.containsMouse

    signal clicked

    // Brightening scales the colour's value, so every channel is scaled alike; each one stops at full.
    function brightened(colour: color, factor: real): color {
        return Qt.rgba(Math.min(1, colour.r * (1 + factor)), Math.min(1, colour.g * (1 + factor)),
                       Math.min(1, colour.b * (1 + factor)), colour.a)
    }

    function darkened(colour: color, factor: real): color {
        return Qt.rgba(colour.r / (1 + factor), colour.g / (1 + factor), colour.b / (1 + factor), colour.a)
    }

    height: 70

    Behavior on icon_top {
        NumberAnimation {
            duration: 90
            easing.type: Easing.Linear
        }
    }

    Rectangle {
        objectName: "icon_shadow"
        x: 1
        y: 7
        width: 44
        height: 44
        radius: 11
        color: "#38000000"
    }

    Item {
        objectName: "icon_box"
        y: root.icon_top
        width: 44
        height: 44

        // The 160-degree gradient runs from the upper edge down towards the lower right; the border lies inside
        // the box as a rectangle's would.
        SmoothDrawing {
            objectName: "icon_fill"
            width: 44
            height: 44

            Shape {
                width: 44
                height: 44
                antialiasing: true

                ShapePath {
                    strokeColor: root.darkened(root.accent, 0.5)
                    strokeWidth: 1
                    capStyle: ShapePath.FlatCap
                    joinStyle: ShapePath.MiterJoin
                    miterLimit: 4
                    fillRule: ShapePath.WindingFill
                    fillGradient: LinearGradient {
                        x1: 22 - 0.342 * 28.2
                        y1: 22 - 0.94 * 28.2
                        x2: 22 + 0.342 * 28.2
                        y2: 22 + 0.94 * 28.2

                        GradientStop {
                            position: 0
                            color: root.brightened(root.accent, root.tile_hovered ? 0.55 : 0.4)
                        }
                        GradientStop {
                            position: 0.52
                            color: root.accent
                        }
                        GradientStop {
                            position: 1
                            color: root.darkened(root.accent, 0.35)
                        }
                    }
                    startX: 11
                    startY: 0.5

                    PathLine {
                        x: 33
                        y: 0.5
                    }
                    PathArc {
                        x: 43.5
                        y: 11
                        radiusX: 10.5
                        radiusY: 10.5
                    }
                    PathLine {
                        x: 43.5
                        y: 33
                    }
                    PathArc {
                        x: 33
                        y: 43.5
                        radiusX: 10.5
                        radiusY: 10.5
                    }
                    PathLine {
                        x: 11
                        y: 43.5
                    }
                    PathArc {
                        x: 0.5
                        y: 33
                        radiusX: 10.5
                        radiusY: 10.5
                    }
                    PathLine {
                        x: 0.5
                        y: 11
                    }
                    PathArc {
                        x: 11
                        y: 0.5
                        radiusX: 10.5
                        radiusY: 10.5
                    }
                }
            }
        }

        Rectangle {
            objectName: "icon_gloss"
            x: 3
            y: 2
            width: 38
            height: 19
            radius: 9
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: "#66ffffff"
                }
                GradientStop {
                    position: 1
                    color: "#12ffffff"
                }
            }
        }

        PlainLabel {
            objectName: "glyph_shadow"
            x: 1
            y: 1
            width: 44
            height: 44
            text: root.glyph
            color: "#50000000"
            font.family: "QZX Symbols"
            font.pixelSize: 26
            font.weight: 700
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        PlainLabel {
            objectName: "glyph"
            width: 44
            height: 44
            text: root.glyph
            color: "#ffffff"
            font.family: "QZX Symbols"
            font.pixelSize: 26
            font.weight: 700
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        // The shadow is drawn whole in black, then made translucent in one piece, so crossing lines stay even.
        TaskPicture {
            objectName: "picture_shadow"
            x: 9
            y: 9
            width: 28
            height: 28
            picture: root.icon
            colour: "#000000"
            opacity: 0x60 / 255
            layer.enabled: true
        }

        TaskPicture {
            objectName: "picture"
            x: 8
            y: 8
            width: 28
            height: 28
            picture: root.icon
            colour: "#ffffff"
        }
    }

    PlainLabel {
        objectName: "tile_title"
        x: 54
        y: 2
        width: Math.max(0, root.width - 54)
        text: root.title
        color: root.tile_hovered ? Themed.text(133.3, 0.952, 0.82, 1) : Themed.text(137, 0.88, 0.361, 1)
        font.pixelSize: 13
        font.weight: 700
        elide: Text.ElideRight
    }

    PlainLabel {
        objectName: "tile_description"
        x: 54
        y: 21
        width: Math.max(0, root.width - 54)
        height: Math.min(48, root.height - 21)
        text: root.description
        color: Themed.text(218, 0.288, 0.408, 1)
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
    }

    MouseArea {
        id: touch_area

        objectName: "tile_touch_area"
        width: root.width
        height: root.height
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
