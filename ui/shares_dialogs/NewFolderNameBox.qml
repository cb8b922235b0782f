import QtQuick

// The name box of the new folder dialog. Enter acts like Create: the dialog closes before the window hears the name.
DialogTextBox {
    id: box

    property var window

    x: 20
    y: 56
    width: 380
    placeholder: "Name of the new folder"
    text: box.window ? box.window.new_folder_name : ""

    // Typing goes into the box at once.
    Component.onCompleted: box.take_focus()
    onEdited: typed => {
        if (box.window)
            box.window.new_folder_name = typed
    }
    onAccepted: {
        const w = box.window
        if (!w)
            return
        const name = w.new_folder_name
        w.dialog_kind = ""
        w.make_folder(name)
        w.focus_key_scope()
    }
}
