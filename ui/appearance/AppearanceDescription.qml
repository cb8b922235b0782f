import QtQuick
import Zorvik

// A section's description on the Appearance page, wrapped at words within the width it is given.
PlainLabel {
    font.pixelSize: 12
    wrapMode: Text.WordWrap
    color: Themed.text(142.2, 0.3, 0.353, 1)
}
