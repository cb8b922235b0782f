import QtQuick
import Zorvik

// The password form inside a network's card. The typed password is a secret: the box masks it, and accessibility
// tools meet the box's frame, a password entry whose value always reads empty (the text input itself would hand
// its plain text out as its value). A value such a tool sets lands in the window as typing would. Every edit goes
// back to the window through `password_edited`, which keeps the only copy.
Item {
    id: panel

    property string network_name: ""
    property string join_password: ""
    property bool busy: false

    readonly property real box_width: Math.min(panel.width - 252, 360)

    signal password_edited(string text)
    signal join_requested
    signal cancelled

    PlainLabel {
        objectName: "join_label"
        x: 16
        y: 2
        text: "Password for " + panel.network_name
        font.pixelSize: 12
        color: Themed.text(140, 0.506, 0.302, 1)
    }

    Rectangle {
        id: box

        // What an accessibility tool sets as the entry's value; passed on at once and never kept.
        property string text: ""

        objectName: "join_box"
        x: 16
        y: 22
        width: Math.max(0, panel.box_width)
        height: 32
        radius: 4
        color: "#ffffff"
        border.width: 1
        border.color: Themed.background(140.9, 0.274, 0.659, 1)
        Accessible.role: Accessible.EditableText
        Accessible.name: "Password for " + panel.network_name
        Accessible.passwordEdit: true
        Accessible.focusable: true
        Accessible.focused: input.activeFocus
        onTextChanged: {
            if (box.text === "")
                return
            panel.password_edited(box.text)
            box.text = ""
        }

        TextInput {
            id: input

            objectName: "join_password_input"
            x: 10
            width: Math.max(0, panel.box_width - 20)
            height: 32
            font.pixelSize: 14
            color: "#10264d"
            verticalAlignment: TextInput.AlignVCenter
            echoMode: TextInput.Password
            selectByMouse: true
            clip: true
            focus: true
            Accessible.ignored: true
            onTextChanged: {
                if (input.text !== panel.join_password)
                    panel.password_edited(input.text)
            }
            onAccepted: panel.join_requested()
        }
    }

    PushButton {
        objectName: "join_confirm_button"
        x: panel.box_width + 26
        y: 22
        width: 94
        height: 32
        text: "Join"
        enabled: panel.join_password !== "" && !panel.busy
        onClicked: panel.join_requested()
    }

    PushButton {
        objectName: "join_cancel_button"
        x: panel.box_width + 128
        y: 22
        width: 94
        height: 32
        text: "Cancel"
        primary: false
        onClicked: panel.cancelled()
    }

    // A Binding element, unlike a property binding, survives a direct write to the text (as an accessibility tool's
    // set-value does), so the window's later writes (emptying it after a join) still reach the box.
    Binding {
        target: input
        property: "text"
        value: panel.join_password
    }
}
