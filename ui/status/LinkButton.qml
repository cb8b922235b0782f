import QtQuick
import Zorvik

// An underlined text link. The underline spans the words only; the click area may be wider (most links are as wide
// as their column).
Item {
    id: link

    property string text: ""
    readonly property real label_width: label.implicitWidth
    readonly property color ink: click_area.containsMouse ? PagePalette.link_ink_hover : PagePalette.link_ink

    signal clicked

    height: 24
    implicitHeight: 24

    PlainLabel {
        id: label

        objectName: "link_label"
        height: 24
        text: link.text
        color: link.ink
        font.pixelSize: 13
        verticalAlignment: Text.AlignVCenter
    }

    Rectangle {
        objectName: "link_underline"
        y: 19
        width: link.label_width
        height: 1
        color: link.ink
    }

    MouseArea {
        id: click_area

        objectName: "link_click_area"
        width: link.width
        height: 24
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: link.clicked()
    }
}
