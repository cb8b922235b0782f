import QtQuick
import Zorvik

// The Link page's message line: progress and outcome of its actions.
Rectangle {
    id: box

    property string link_status: ""

    height: 52
    radius: 6
    color: Themed.background(135, 0.066, 0.957, 1)
    border.width: 1
    border.color: Themed.background(135.8, 0.173, 0.863, 1)

    PlainLabel {
        objectName: "link_status_text"
        x: 12
        y: (52 - height) / 2
        width: Math.max(0, box.width - 24)
        text: box.link_status
        color: Themed.text(144, 0.82, 0.239, 1)
        font.pixelSize: 13
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
}
