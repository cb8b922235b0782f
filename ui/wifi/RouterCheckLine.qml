import QtQuick
import Zorvik

// One thing to check in the router's own settings page; wrapped lines continue under the bullet.
PlainLabel {
    id: line

    property string line_text: ""

    text: "•  " + line.line_text
    font.pixelSize: 13
    wrapMode: Text.WordWrap
    color: Themed.text(140, 0.506, 0.302, 1)
}
