import QtQuick
import Zorvik

// One action line: a round blue marker with a chevron, then its label. Disabled, it greys out and ignores clicks.
Item {
    id: link

    property string text: ""

    signal clicked

    height: 26

    Rectangle {
        objectName: "action_link_marker"
        y: 6
        width: 14
        height: 14
        radius: 7
        color: link.enabled ? "#ff2f7fd5" : Themed.background(206.7, 0.138, 0.769, 1)

        PlainLabel {
            x: (14 - width) / 2
            y: (14 - height) / 2
            text: "\u203a"
            font.pixelSize: 12
            font.weight: 700
            color: "#ffffffff"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    PlainLabel {
        objectName: "action_link_label"
        x: 22
        y: (26 - height) / 2
        width: link.width - 22
        text: link.text
        font.pixelSize: 13
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: !link.enabled ? "#ff8d9aa4" : link_area.containsMouse ? "#ff0d4a9a" : "#ff1a62b8"
    }

    MouseArea {
        id: link_area

        objectName: "action_link_touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: link.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: link.clicked()
    }
}
