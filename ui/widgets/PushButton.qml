import QtQuick
import Zorvik

// The action button of the pages and dialogs. `enabled` is the item's own: a disabled button takes no clicks.
Item {
    id: button

    property string text: ""
    property bool primary: true

    readonly property int style: Looks.main_button_style
    readonly property int palette_style: !primary || style === 3 ? 3 : 2
    readonly property bool hovered: touch.containsMouse

    signal clicked

    implicitWidth: caption.width
    implicitHeight: 34
    height: 34

    Gradient {
        id: palette_gradient

        GradientStop {
            position: 0
            color: Themed.button_top(button.palette_style, 0)
        }
        GradientStop {
            position: 1
            color: Themed.button_bottom(button.palette_style, 0)
        }
    }

    Rectangle {
        id: box

        width: button.width
        height: button.height
        radius: 5
        gradient: button.enabled && button.style >= 2 ? palette_gradient : null
        color: {
            if (!button.enabled)
                return Themed.background(138.8, 0.08, 0.78, 1)
            if (button.primary)
                return button.hovered ? Themed.background(136.2, 0.704, 0.741, 1) : Themed.background(135.9, 0.72, 0.659, 1)
            return button.hovered ? Themed.background(138.8, 0.07, 0.89, 1) : Themed.background(136.0, 0.069, 0.847, 1)
        }
        border.width: button.style >= 2 && button.enabled ? 1 : 0
        border.color: Themed.button_border(button.palette_style, 0, button.primary)
    }

    PlainLabel {
        id: caption

        x: (button.width - width) / 2
        y: (button.height - height) / 2
        text: button.text
        font.pixelSize: 13
        font.weight: 700
        color: button.style >= 2 ? Themed.button_text(button.palette_style, 0)
                                 : (button.primary && button.enabled ? "#ffffff" : Themed.text(144, 0.82, 0.239, 1))
        Accessible.role: Accessible.StaticText
        Accessible.name: button.text
    }

    Loader {
        objectName: "hover_layer"
        active: button.style >= 2 && button.enabled && button.hovered
        sourceComponent: Rectangle {
            width: button.width
            height: button.height
            radius: 5
            color: "#12000000"
        }
    }

    MouseArea {
        id: touch

        width: button.width
        height: button.height
        hoverEnabled: true
        cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: {
            if (button.enabled)
                button.clicked()
        }
    }
}
