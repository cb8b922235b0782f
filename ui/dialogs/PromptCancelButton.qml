import QtQuick
import Zorvik

// Closes the prompt; it stays usable while the prompt's work runs.
PushButton {
    id: root

    required property var main_window

    objectName: "prompt_cancel_button"
    width: 90
    height: 34
    primary: false
    text: root.main_window.dialog_cancel_text
    onClicked: root.main_window.dialog_closed()
}
