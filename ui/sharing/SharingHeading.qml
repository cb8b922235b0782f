import QtQuick
import Zorvik

// The heading of a sharing card or list: one bold line.
PlainLabel {
    font.pixelSize: 16
    font.weight: 700
    maximumLineCount: 1
}
