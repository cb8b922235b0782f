import QtQuick
import Zorvik

// The typed location. Enter goes there; Escape or leaving the box closes it without going anywhere.
Item {
    id: box

    property var window

    width: box.window.width - 16
    height: 28

    Component.onCompleted: {
        field.text = box.window.address_text
        field.forceActiveFocus()
        field.cursorPosition = 0
        field.moveCursorSelection(field.length)
    }

    Connections {
        target: box.window

        function onAddress_textChanged() {
            if (field.text !== box.window.address_text)
                field.text = box.window.address_text
        }
    }

    TextInput {
        id: field

        objectName: "address_input"
        x: 10
        width: box.window.width - 36
        height: 28
        font.pixelSize: 13
        color: Themed.text(144, 0.82, 0.239, 1)
        selectByMouse: true
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        Accessible.role: Accessible.EditableText
        Accessible.name: field.text

        onTextEdited: box.window.address_text = field.text
        onActiveFocusChanged: {
            if (!field.activeFocus && box.window)
                box.window.address_editing = false
        }
        // The window goes away with the box, so it is held before the box is closed.
        onAccepted: {
            const w = box.window
            const location = w.address_text
            w.address_editing = false
            w.go_to_address(location)
            w.focus_key_scope()
        }
        Keys.onPressed: event => {
            if (event.key !== Qt.Key_Escape)
                return
            const w = box.window
            w.address_editing = false
            w.focus_key_scope()
            event.accepted = true
        }
    }
}
