import QtQuick
import Zorvik

// Step 1: the install runs; it offers no control.
Item {
    id: step

    property int selected_kind: 0

    PlainLabel {
        objectName: "installing_text"
        x: 0
        y: 0
        width: step.width
        height: step.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 16
        font.weight: 700
        color: Themed.text(137, 0.88, 0.361, 1)
        text: step.selected_kind === 1 ? "Installing...\nWindows may ask for permission. Please answer it."
                                       : "Installing..."
    }
}
