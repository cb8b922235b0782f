import QtQuick
import Zorvik

// The round green check on a folder shared from this computer.
Rectangle {
    objectName: "folder_check_badge"
    x: 38
    y: 26
    width: 18
    height: 18
    radius: 9
    color: "#ff2fb055"
    border.width: 1
    border.color: "#ffffffff"

    PlainLabel {
        x: (18 - width) / 2
        y: (18 - height) / 2
        text: "\u2713"
        font.pixelSize: 11
        font.weight: 700
        color: "#ffffffff"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
