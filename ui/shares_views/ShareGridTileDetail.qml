import QtQuick
import Zorvik

// The second line of a Tiles cell: "Folder" or the file's size.
PlainLabel {
    x: 72
    y: 32
    width: 182
    height: 16
    font.pixelSize: 11
    color: Themed.text(142.5, 0.151, 0.416, 1)
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
    maximumLineCount: 1
}
