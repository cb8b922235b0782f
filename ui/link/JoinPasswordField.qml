import QtQuick
import Zorvik

// The Link password typed to join a found Link. It is a secret: the box masks it, and accessibility tools meet the
// box's frame, a password entry whose value always reads empty (the text input itself would hand its plain text
// out). A value such a tool sets lands in the window as typing would. The window keeps the only copy.
Rectangle {
    id: field

    property string join_link_password: ""
    // What an accessibility tool sets as the entry's value; passed on at once and never kept.
    property string text: ""

    signal password_edited(string text)

    onTextChanged: {
        if (field.text === "")
            return
        field.password_edited(field.text)
        field.text = ""
    }

    height: 34
    radius: 4
    color: "#ffffff"
    border.width: 1
    border.color: Themed.background(140.9, 0.274, 0.659, 1)
    Accessible.role: Accessible.EditableText
    Accessible.name: "link password (to join a Link)"
    Accessible.passwordEdit: true
    Accessible.focusable: true
    Accessible.focused: input.activeFocus

    PlainLabel {
        objectName: "join_password_placeholder"
        x: 10
        y: (34 - height) / 2
        visible: field.join_link_password === ""
        text: "link password (to join a Link)"
        color: Themed.text(136.4, 0.138, 0.627, 1)
        font.pixelSize: 13
    }

    TextInput {
        id: input

        objectName: "link_join_password_input"
        x: 10
        width: Math.max(0, field.width - 20)
        height: 34
        font.pixelSize: 13
        color: "#10264d"
        verticalAlignment: TextInput.AlignVCenter
        echoMode: TextInput.Password
        selectByMouse: true
        clip: true
        Accessible.ignored: true
        onTextChanged: {
            if (input.text !== field.join_link_password)
                field.password_edited(input.text)
        }
    }

    // A Binding element, unlike a property binding, survives a direct write to the text, so the window's later
    // writes (emptying it after a join or on lock) still reach the box.
    Binding {
        target: input
        property: "text"
        value: field.join_link_password
    }
}
