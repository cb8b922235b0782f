import QtQuick
import Zorvik

// A section heading of the Appearance page, at its natural size.
PlainLabel {
    font.pixelSize: 14
    font.weight: 700
    color: Themed.text(137, 0.88, 0.361, 1)
}
