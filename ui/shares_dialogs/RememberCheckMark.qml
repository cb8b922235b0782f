import QtQuick
import Zorvik

// The white tick in the sign-in dialog's remember box.
PlainLabel {
    width: 20
    height: 20
    text: "✓"
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    font.pixelSize: 14
    font.weight: 700
    color: "#ffffffff"
}
