import QtQuick
import Zorvik

// The sign-in dialog's error line, in red under the remember row.
PlainLabel {
    x: 20
    y: 236
    width: 420
    height: 36
    wrapMode: Text.WordWrap
    font.pixelSize: 12
    color: "#ffa62222"
}
