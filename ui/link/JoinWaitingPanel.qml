import QtQuick
import Zorvik

// Tells that this computer's own join request waits for an admin of that Link.
Rectangle {
    id: panel

    property string link_join_waiting_text: ""

    height: 58
    radius: 6
    color: Looks.warm_background
    border.width: 1
    border.color: "#e8b931"

    PlainLabel {
        objectName: "join_waiting_text"
        x: 12
        y: (58 - height) / 2
        width: Math.max(0, panel.width - 24)
        text: panel.link_join_waiting_text
        color: Looks.warm_text
        font.pixelSize: 12
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
}
