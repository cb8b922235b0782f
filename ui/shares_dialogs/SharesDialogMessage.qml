import QtQuick
import Zorvik

// The question under the dialog's title: wrapped, never cut short.
PlainLabel {
    x: 20
    y: 48
    width: 380
    height: 80
    wrapMode: Text.WordWrap
    font.pixelSize: 13
    color: Themed.text(0, 0.333, 0.247, 1)
}
