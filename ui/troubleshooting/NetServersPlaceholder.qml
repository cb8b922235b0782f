import QtQuick
import Zorvik

// Stands where the name-server rows start while none is known.
PlainLabel {
    property bool testing: false

    text: testing ? "Looking them up..." : "None found."
    font.pixelSize: 12
    color: Themed.text(146.2, 0.302, 0.416, 1)
}
