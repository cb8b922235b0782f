import QtQuick
import Zorvik

// One square tile of the navigation row: a large symbol above a short label.
Item {
    id: tile

    property string glyph: ""
    property string label: ""
    property int group: 0
    property bool active: false

    readonly property int style: Looks.main_button_style
    readonly property color top_colour: Themed.button_top(style, group)
    readonly property color bottom_colour: Themed.button_bottom(style, group)
    readonly property color border_colour: Themed.button_border(style, group, active)
    readonly property color foreground: Themed.button_text(style, group)
    readonly property color highlight_colour: style < 2 ? "#2affffff" : "#14000000"
    readonly property bool highlighted: active || touch.containsMouse

    signal clicked

    width: 68
    height: 68

    Rectangle {
        objectName: "tile_box"
        width: 68
        height: 68
        radius: 12
        gradient: Gradient {
            GradientStop {
                position: 0
                color: tile.top_colour
            }
            GradientStop {
                position: 1
                color: tile.bottom_colour
            }
        }
        border.width: tile.active ? 2 : 1
        border.color: tile.border_colour
    }

    Rectangle {
        objectName: "tile_highlight"
        width: 68
        height: 68
        radius: 12
        visible: tile.highlighted
        color: tile.highlight_colour
    }

    PlainLabel {
        objectName: "tile_glyph"
        x: (68 - width) / 2
        y: 8
        height: 34
        text: tile.glyph
        color: tile.foreground
        font.family: "QZX Symbols"
        font.pixelSize: 26
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    PlainLabel {
        objectName: "tile_label"
        x: (68 - width) / 2
        y: 46
        height: 16
        text: tile.label
        color: tile.foreground
        font.pixelSize: 12
        font.weight: 700
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: touch

        width: 68
        height: 68
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.clicked()
    }
}
