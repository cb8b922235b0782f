import QtQuick
import Zorvik

// Why the last try of the prompt failed.
PlainLabel {
    id: root

    required property var main_window

    objectName: "prompt_error_line"
    text: root.main_window.dialog_error_text
    wrapMode: Text.WordWrap
    font.pixelSize: 12
    font.weight: 700
    color: "#b02a2a"
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignTop
}
