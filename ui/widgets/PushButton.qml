import QtQuick
import Zorvik

// The action button of the pages and dialogs. `enabled` is the item's own: a disabled button takes no clicks.
Item {
    id: button

    property string text: ""
    property bool primary: true
    // Where the colours come from: the window's Themed, or a side window's own colours and style.
    property var colours: Themed
    property int style: Looks.main_button_style

    readonly property int palette_style: !primary || style === 3 ? 3 : 2
    readonly property bool hovered: touch.containsMouse
    readonly property bool gradient_fill: enabled && style >= 2
    // The solid fill, or the top and bottom of the gradient while gradient_fill holds.
    readonly property color fill_colour: {
        if (!enabled)
            return button.colours.background(138.8, 0.08, 0.78, 1)
        if (primary)
            return hovered ? button.colours.background(136.2, 0.704, 0.741, 1)
                           : button.colours.background(135.9, 0.72, 0.659, 1)
        return hovered ? button.colours.background(138.8, 0.07, 0.89, 1)
                       : button.colours.background(136.0, 0.069, 0.847, 1)
    }
    readonly property color top_colour: button.colours.button_top(palette_style, 0)
    readonly property color bottom_colour: button.colours.button_bottom(palette_style, 0)
    readonly property int border_width: style >= 2 && enabled ? 1 : 0
    readonly property color border_colour: button.colours.button_border(palette_style, 0, primary)
    readonly property color caption_colour: style >= 2 ? button.colours.button_text(palette_style, 0)
                                                       : (primary && enabled ? "#ffffff"
                                                                             : button.colours.text(144, 0.82, 0.239, 1))

    signal clicked

    implicitWidth: caption.width
    implicitHeight: 34
    height: 34

    Gradient {
        id: palette_gradient

        GradientStop {
            position: 0
            color: button.top_colour
        }
        GradientStop {
            position: 1
            color: button.bottom_colour
        }
    }

    Rectangle {
        id: box

        width: button.width
        height: button.height
        radius: 5
        gradient: button.gradient_fill ? palette_gradient : null
        color: button.fill_colour
        border.width: button.border_width
        border.color: button.border_colour
    }

    PlainLabel {
        id: caption

        x: (button.width - width) / 2
        y: (button.height - height) / 2
        text: button.text
        font.pixelSize: 13
        font.weight: 700
        color: button.caption_colour
    }

    // The layer takes the Loader's size, so its component needs nothing from outside (a bound component cannot
    // be made by a Loader on Qt 6.4).
    Loader {
        objectName: "hover_layer"
        width: button.width
        height: button.height
        active: button.style >= 2 && button.enabled && button.hovered
        sourceComponent: Rectangle {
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
