import QtQuick
import Zorvik

// A link of the task frame's header: a translucent white box with a bold caption that lightens under the pointer.
Rectangle {
    id: root

    property string caption: ""

    signal clicked

    height: 32
    radius: 6
    border.width: 1
    border.color: "#88ffffff"
    color: touch_area.containsMouse ? "#40ffffff" : "#22ffffff"

    PlainLabel {
        objectName: "link_label"
        anchors.centerIn: parent
        text: root.caption
        color: "#ffffff"
        font.pixelSize: 13
        font.weight: 700
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: touch_area

        width: root.width
        height: root.height
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
