import QtQuick
import Zorvik

// The first line of a Tiles cell: the name.
PlainLabel {
    property bool is_folder: false

    x: 72
    y: 12
    width: 182
    height: 20
    font.pixelSize: 13
    font.weight: is_folder ? Font.Bold : Font.Normal
    color: Themed.text(144, 0.82, 0.239, 1)
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
    maximumLineCount: 1
}
