import QtQuick
import Zorvik

// The device dialogs' own flat buttons (Close, Cancel, Save): a filled box with a bold caption and no hover or
// pressed look; only the cursor changes.
Rectangle {
    id: button

    property string caption: ""
    property color caption_colour: "#ffffff"

    signal clicked

    radius: 5

    PlainLabel {
        objectName: "button_caption"
        x: (button.width - width) / 2
        y: (button.height - height) / 2
        text: button.caption
        font.pixelSize: 13
        font.weight: 700
        color: button.caption_colour
    }

    MouseArea {
        objectName: "button_click_area"
        width: button.width
        height: button.height
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
