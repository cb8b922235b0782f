import QtQuick
import Zorvik

// The grey hint inside an empty text box of the shares dialogs. It lies under the input, so a click on it reaches
// the input.
PlainLabel {
    x: 10
    y: (34 - height) / 2
    font.pixelSize: 13
    color: Themed.text(136.4, 0.138, 0.627, 1)
}
