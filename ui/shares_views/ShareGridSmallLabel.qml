import QtQuick
import Zorvik

// The name beside the small picture in the Small view: one line, elided.
PlainLabel {
    property bool is_folder: false

    x: 36
    y: (28 - height) / 2
    width: 146
    font.pixelSize: 12
    font.weight: is_folder ? Font.Bold : Font.Normal
    color: Themed.text(144, 0.82, 0.239, 1)
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
    maximumLineCount: 1
}
