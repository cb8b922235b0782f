import QtQuick
import QtQuick.Shapes
import Zorvik
import "toolbar_icons.js" as ToolbarIcons

// One large toolbar button: a rounded face in its group's colours, a line icon and a one-word caption.
Item {
    id: button

    property string caption: ""
    property string icon: ""
    property int colour_family: 0
    property real button_width: 58
    property bool shown: true
    property bool toggled: false
    readonly property bool hovered: touch.containsMouse
    readonly property int style: Looks.button_style
    readonly property color label_colour: Themed.button_text(button.style, button.colour_family)

    signal pressed()

    y: 70
    width: button.button_width
    height: 62
    visible: button.shown
    opacity: button.enabled ? 1 : 0.45

    Rectangle {
        objectName: "button_face"
        width: button.width
        height: button.height
        radius: 11
        border.width: button.toggled ? 2 : 1
        border.color: Themed.button_border(button.style, button.colour_family, button.toggled)
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Themed.button_top(button.style, button.colour_family)
            }
            GradientStop {
                position: 1
                color: Themed.button_bottom(button.style, button.colour_family)
            }
        }
    }

    Rectangle {
        objectName: "button_highlight"
        width: button.width
        height: button.height
        radius: 11
        color: button.style < 2 ? "#2affffff" : "#14000000"
        visible: button.toggled || (button.enabled && button.hovered)
    }

    SmoothDrawing {
        objectName: "button_icon"
        x: (button.button_width - 24) / 2
        y: 8
        width: 24
        height: 24

        Shape {
            width: 24
            height: 24
            antialiasing: true

            ShapePath {
                strokeColor: button.label_colour
                strokeWidth: 2
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin

                PathSvg {
                    path: ToolbarIcons.toolbar_icon_path(button.icon)
                }
            }
        }
    }

    PlainLabel {
        objectName: "button_caption"
        x: (button.button_width - width) / 2
        y: 38
        height: 16
        text: button.caption
        font.pixelSize: 11
        font.weight: 700
        color: button.label_colour
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: touch

        objectName: "button_touch"
        width: button.width
        height: button.height
        hoverEnabled: true
        cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: button.pressed()
    }
}
