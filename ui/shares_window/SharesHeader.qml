import QtQuick
import Zorvik

// The green band across the top: the place's title and hint, the module's name and the "About" link.
Item {
    id: header

    property var window

    width: header.window.width
    height: 62

    Rectangle {
        objectName: "header_band"
        width: header.width
        height: 62
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Themed.background(130.6, 0.859, 0.722, 1)
            }
            GradientStop {
                position: 1
                color: Themed.background(132.3, 0.926, 0.58, 1)
            }
        }
    }

    // The folder picture's box; the picture marks a folder of this computer's own.
    Item {
        objectName: "header_folder_icon_place"
        x: 14
        y: 14
        width: 56
        height: 44

        ThemedFolderIcon {
            marked: header.window.browsing_this_computer
        }
    }

    PlainLabel {
        objectName: "header_module_name"
        x: header.width - 214
        y: 6
        width: 202
        height: 16
        text: "Zorvik Shares"
        font.pixelSize: 11
        font.weight: 700
        color: Themed.text(134.6, 0.161, 1, 1)
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
    }

    PlainLabel {
        objectName: "header_about_link"
        x: header.width - 74
        y: 22
        width: 62
        height: 16
        text: "About"
        font.pixelSize: 12
        font.weight: 700
        color: "#ffffff"
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter

        MouseArea {
            objectName: "header_about_press_area"
            width: 62
            height: 16
            cursorShape: Qt.PointingHandCursor
            onClicked: header.window.about_open = true
        }
    }

    PlainLabel {
        objectName: "header_title"
        x: 84
        y: 10
        width: header.width - 288
        height: 24
        text: header.window.place_title
        font.pixelSize: 18
        font.weight: 700
        color: "#ffffff"
        elide: Text.ElideRight
    }

    PlainLabel {
        objectName: "header_hint"
        x: 84
        y: 36
        width: header.width - 138
        height: 18
        text: header.window.hint_text
        font.pixelSize: 12
        color: Themed.text(131.1, 0.106, 1, 1)
        elide: Text.ElideRight
    }
}
