import QtQuick
import Zorvik
import Zorvik.Native

// A code the user must keep (the recovery code, the Link password) in a read-only field, with a Copy button.
Rectangle {
    id: root

    required property var main_window

    objectName: "prompt_code_row"
    implicitHeight: 58
    radius: 8
    color: Themed.background(144, 0.82, 0.239, 1)

    TextInput {
        id: field

        objectName: "prompt_code_field"
        x: 14
        width: 372
        height: 58
        text: root.main_window.dialog_shown_value
        readOnly: true
        selectByMouse: true
        // A code too long for the field stays on one line inside the box rather than running under the button.
        clip: true
        font.weight: 700
        font.pixelSize: TextMeasure.graphemes(root.main_window.dialog_shown_value) < 27 ? 19 : 14
        color: "#e8b931"
        selectionColor: "#e8b931"
        selectedTextColor: "#0b3d1f"
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        Accessible.role: Accessible.EditableText
        Accessible.name: text
    }

    PushButton {
        objectName: "prompt_copy_button"
        x: 396
        y: 12
        width: 88
        height: 34
        text: root.main_window.dialog_copied ? "Copied" : "Copy"
        // The caption turns to "Copied" whether or not the platform took the text.
        onClicked: {
            field.selectAll()
            field.copy()
            root.main_window.dialog_copied = true
        }
    }
}
