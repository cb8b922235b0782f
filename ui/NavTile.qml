import QtQuick

// One square tile of the navigation row: a large symbol above a short label.
Item {
    id: tile

    property string glyph: ""
    property string label: ""
    property int group: 0
    property bool active: false

    readonly property int style: Looks.main_button_style
    readonly property color foreground: Themed.button_text(style, group)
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
                color: Themed.button_top(tile.style, tile.group)
            }
            GradientStop {
                position: 1
                color: Themed.button_bottom(tile.style, tile.group)
            }
        }
        border.width: tile.active ? 2 : 1
        border.color: Themed.button_border(tile.style, tile.group, tile.active)
    }

    Rectangle {
        objectName: "tile_highlight"
        width: 68
        height: 68
        radius: 12
        visible: tile.highlighted
        color: tile.style < 2 ? "#2affffff" : "#14000000"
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
        Accessible.role: Accessible.StaticText
        Accessible.name: text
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
        Accessible.role: Accessible.StaticText
        Accessible.name: text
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
