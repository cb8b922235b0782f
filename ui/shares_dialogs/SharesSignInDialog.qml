import QtQuick
import Zorvik

// The sign-in to another computer's shares. It only shows and edits the window's sign-in values and raises the
// window's `sign_in`; the window's handler checks, signs in, reports errors and closes the dialog on success.
Item {
    id: dialog

    property var window

    readonly property real window_width: dialog.window ? dialog.window.width : 0
    readonly property real window_height: dialog.window ? dialog.window.height : 0
    readonly property bool busy: dialog.window ? dialog.window.sign_in_busy : false
    readonly property bool can_remember: dialog.window ? dialog.window.can_remember_sign_in : false
    readonly property bool ticked: dialog.can_remember && (dialog.window ? dialog.window.sign_in_remember : false)
    // The explanation takes the lines it needs; what lies below it moves down by what its 66-pixel box lacks, with a
    // little room before the user name box.
    readonly property real text_overflow: Math.max(0, Math.ceil(explanation.implicitHeight) + 6 - 66)

    function sign_in() {
        const w = dialog.window
        if (w)
            w.sign_in(w.sign_in_computer, w.sign_in_share, w.sign_in_user, w.sign_in_password, w.sign_in_remember)
    }

    function close() {
        const w = dialog.window
        if (!w)
            return
        w.sign_in_open = false
        w.focus_key_scope()
    }

    width: dialog.window_width
    height: dialog.window_height

    // Typing goes into the user name box at once.
    Component.onCompleted: user_box.take_focus()

    Rectangle {
        objectName: "sign_in_backdrop"
        width: dialog.window_width
        height: dialog.window_height
        color: "#aa000000"
    }

    MouseArea {
        objectName: "sign_in_backdrop_area"
        width: dialog.window_width
        height: dialog.window_height
        onClicked: dialog.close()
    }

    Rectangle {
        id: panel

        objectName: "sign_in_panel"
        x: (dialog.window_width - 460) / 2
        y: (dialog.window_height - panel.height) / 2
        width: 460
        height: 370 + dialog.text_overflow
        radius: 10
        color: Themed.background(135, 0.016, 0.973, 1)
        border.width: 2
        border.color: Themed.background(135.9, 0.72, 0.659, 1)

        MouseArea {
            objectName: "sign_in_panel_area"
            width: 460
            height: panel.height
        }

        PlainLabel {
            objectName: "sign_in_title"
            x: 20
            y: 16
            width: 420
            text: "Sign in to " + (dialog.window ? dialog.window.sign_in_computer : "")
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 17
            font.weight: 700
            color: Themed.text(144, 0.82, 0.239, 1)
        }

        PlainLabel {
            id: explanation

            objectName: "sign_in_explanation"
            x: 20
            y: 46
            width: 420
            height: Math.max(66, implicitHeight)
            text: "Without signing in, only the folders open to everyone are listed. Use the user name and password "
                  + "you use on that computer or server. They are kept only until you close this program, unless "
                  + "you tick the box below: then they go in your computer's password store (never in this "
                  + "program's files)."
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: Themed.text(142.2, 0.3, 0.353, 1)
        }

        DialogTextBox {
            id: user_box

            objectName: "sign_in_user_box"
            x: 20
            y: 112 + dialog.text_overflow
            width: 420
            placeholder: "User name"
            text: dialog.window ? dialog.window.sign_in_user : ""
            onEdited: typed => {
                if (dialog.window)
                    dialog.window.sign_in_user = typed
            }
        }

        DialogTextBox {
            objectName: "sign_in_password_box"
            x: 20
            y: 156 + dialog.text_overflow
            width: 420
            placeholder: "Password"
            password: true
            text: dialog.window ? dialog.window.sign_in_password : ""
            onEdited: typed => {
                if (dialog.window)
                    dialog.window.sign_in_password = typed
            }
            // Also while a sign-in runs: the window's handler ignores it then.
            onAccepted: dialog.sign_in()
        }

        SignInErrorLine {
            objectName: "sign_in_error_line"
            y: 236 + dialog.text_overflow
            visible: text !== ""
            text: dialog.window ? dialog.window.sign_in_message : ""
        }

        Item {
            objectName: "sign_in_remember_row"
            x: 20
            y: 196 + dialog.text_overflow
            width: 420
            height: 28

            Rectangle {
                objectName: "sign_in_remember_box"
                y: 4
                width: 20
                height: 20
                radius: 4
                border.width: 2
                border.color: dialog.ticked ? "#ff2fb055" : Themed.background(143.5, 0.155, 0.58, 1)
                color: dialog.ticked ? "#ff2fb055" : "#ffffffff"

                RememberCheckMark {
                    objectName: "sign_in_remember_mark"
                    visible: dialog.ticked
                }
            }

            PlainLabel {
                objectName: "sign_in_remember_label"
                x: 30
                width: 390
                height: 28
                text: dialog.can_remember ? "Remember this sign-in on this computer"
                                          : "Remembering needs the helper 'secret-tool'. Run the installer to add it."
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 13
                color: Themed.text(140, 0.506, 0.302, 1)
            }

            MouseArea {
                objectName: "sign_in_remember_area"
                width: 420
                height: 28
                enabled: !dialog.busy
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    if (dialog.window && dialog.can_remember)
                        dialog.window.sign_in_remember = !dialog.window.sign_in_remember
                }
            }
        }

        BusyBar {
            objectName: "sign_in_busy_bar"
            x: 20
            y: 284 + dialog.text_overflow
            width: 420
            busy: dialog.busy
        }

        PushButton {
            objectName: "sign_in_button"
            x: 20
            y: 314 + dialog.text_overflow
            width: 150
            text: dialog.busy ? "Signing in..." : "Sign in"
            enabled: !dialog.busy
            onClicked: dialog.sign_in()
        }

        PushButton {
            objectName: "sign_in_cancel"
            x: 180
            y: 314 + dialog.text_overflow
            width: 110
            text: "Cancel"
            primary: false
            onClicked: dialog.close()
        }
    }
}
