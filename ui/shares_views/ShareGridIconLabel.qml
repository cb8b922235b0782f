import QtQuick
import Zorvik

// The name under the picture in the Standard and Large views: centred, wrapped at words, elided where its height
// runs out.
PlainLabel {
    property bool is_folder: false
    property bool large: false

    x: 4
    y: large ? 84 : 66
    width: large ? 128 : 100
    height: large ? 44 : 34
    font.pixelSize: large ? 13 : 12
    font.weight: is_folder ? Font.Bold : Font.Normal
    color: Themed.text(144, 0.82, 0.239, 1)
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignTop
    wrapMode: Text.WordWrap
    elide: Text.ElideRight
}
