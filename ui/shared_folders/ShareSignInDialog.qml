import QtQuick
import Zorvik

// The sign-in to another computer's shared folders. It keeps nothing of its own: what is typed and ticked lives in
// the window, so a reopened dialog keeps the user name and the tick. No key closes it.
Item {
    id: dialog

    property string address: ""
    property string computer: ""
    property string user_name: ""
    property string password: ""
    property bool remember: false
    property bool busy: false
    property string message: ""
    property bool helper_ready: false

    readonly property bool ticked: dialog.remember && dialog.helper_ready
    // The explanation takes the lines it needs; what lies below it moves down by what its 66-pixel box lacks, with a
    // little room before the user name box.
    readonly property real text_overflow: Math.max(0, Math.ceil(explanation.implicitHeight) + 6 - 66)

    signal user_name_edited(string text)
    signal password_edited(string text)
    signal remember_edited(bool ticked)
    signal close_requested
    signal sign_in(string address, string computer, string user_name, string password, bool remember)
    signal install_helper

    function sign_in_now() {
        dialog.sign_in(dialog.address, dialog.computer, dialog.user_name, dialog.password, dialog.remember)
    }

    Rectangle {
        objectName: "share_sign_in_backdrop"
        anchors.fill: parent
        color: "#aa000000"

        MouseArea {
            objectName: "share_sign_in_backdrop_touch"
            anchors.fill: parent
            onClicked: dialog.close_requested()
        }
    }

    Rectangle {
        id: box

        objectName: "share_sign_in_box"
        x: (dialog.width - 460) / 2
        y: (dialog.height - box.height) / 2
        width: 460
        height: 370 + dialog.text_overflow
        radius: 10
        color: Themed.background(135, 0.016, 0.973, 1)
        border.width: 2
        border.color: Themed.background(135.9, 0.72, 0.659, 1)

        // Clicks inside the box never reach the backdrop.
        MouseArea {
            anchors.fill: parent
        }

        PlainLabel {
            objectName: "share_sign_in_title"
            x: 20
            y: 16
            width: 420
            text: "Sign in to " + dialog.computer
            font.pixelSize: 17
            font.weight: 700
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Themed.text(144, 0.82, 0.239, 1)
        }

        PlainLabel {
            id: explanation

            objectName: "share_sign_in_explanation"
            x: 20
            y: 46
            width: 420
            height: Math.max(66, implicitHeight)
            text: "Without signing in, only the folders open to everyone are listed. Use the user name and password "
                  + "you use on that computer or server. They are kept only until you close this program, unless "
                  + "you tick the box below: then they go in your computer's password store (never in this "
                  + "program's files)."
            font.pixelSize: 12
            wrapMode: Text.WordWrap
            color: Themed.text(142.2, 0.3, 0.353, 1)
        }

        Rectangle {
            x: 20
            y: 112 + dialog.text_overflow
            width: 420
            height: 34
            radius: 4
            color: "#ffffffff"
            border.width: 1
            border.color: Themed.background(140.9, 0.274, 0.659, 1)

            TextInput {
                id: user_box

                objectName: "share_sign_in_user"
                x: 10
                width: 400
                height: 34
                text: dialog.user_name
                font.pixelSize: 13
                color: "#ff10264d"
                clip: true
                selectByMouse: true
                verticalAlignment: TextInput.AlignVCenter
                activeFocusOnTab: true
                focus: true
                Accessible.role: Accessible.EditableText
                Accessible.name: "User name"
                onTextEdited: dialog.user_name_edited(user_box.text)
            }

            PlainLabel {
                x: 10
                y: (34 - height) / 2
                visible: dialog.user_name === ""
                text: "User name"
                font.pixelSize: 13
                color: Themed.text(136.4, 0.138, 0.627, 1)
            }
        }

        Rectangle {
            x: 20
            y: 156 + dialog.text_overflow
            width: 420
            height: 34
            radius: 4
            color: "#ffffffff"
            border.width: 1
            border.color: Themed.background(140.9, 0.274, 0.659, 1)

            TextInput {
                id: password_box

                objectName: "share_sign_in_password"
                x: 10
                width: 400
                height: 34
                text: dialog.password
                echoMode: TextInput.Password
                font.pixelSize: 13
                color: "#ff10264d"
                clip: true
                selectByMouse: true
                verticalAlignment: TextInput.AlignVCenter
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.name: "Password"
                Accessible.passwordEdit: true
                onTextEdited: dialog.password_edited(password_box.text)
                onAccepted: {
                    if (!dialog.busy)
                        dialog.sign_in_now()
                }
            }

            PlainLabel {
                x: 10
                y: (34 - height) / 2
                visible: dialog.password === ""
                text: "Password"
                font.pixelSize: 13
                color: Themed.text(136.4, 0.138, 0.627, 1)
            }
        }

        Item {
            objectName: "share_sign_in_remember_row"
            x: 20
            y: 196 + dialog.text_overflow
            width: 420
            height: 28

            Rectangle {
                objectName: "share_sign_in_remember_square"
                y: 4
                width: 20
                height: 20
                radius: 4
                border.width: 2
                color: dialog.ticked ? "#ff2fb055" : "#ffffffff"
                border.color: dialog.ticked ? "#ff2fb055" : Themed.background(143.5, 0.155, 0.58, 1)

                PlainLabel {
                    anchors.fill: parent
                    visible: dialog.ticked
                    text: "\u2713"
                    font.pixelSize: 14
                    font.weight: 700
                    color: "#ffffffff"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }

            PlainLabel {
                objectName: "share_sign_in_remember_label"
                x: 30
                width: 390
                height: 28
                text: dialog.helper_ready ? "Remember this sign-in on this computer"
                                          : dialog.busy ? "Installing the helper..."
                                                        : "Remember needs a small helper. Click here to install it."
                font.pixelSize: 13
                elide: Text.ElideRight
                maximumLineCount: 1
                verticalAlignment: Text.AlignVCenter
                color: Themed.text(140, 0.506, 0.302, 1)
            }

            MouseArea {
                objectName: "share_sign_in_remember_touch"
                anchors.fill: parent
                enabled: !dialog.busy
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    if (dialog.helper_ready)
                        dialog.remember_edited(!dialog.remember)
                    else
                        dialog.install_helper()
                }
            }
        }

        PlainLabel {
            objectName: "share_sign_in_message"
            x: 20
            y: 236 + dialog.text_overflow
            width: 420
            height: 36
            visible: dialog.message !== ""
            text: dialog.message
            font.pixelSize: 12
            wrapMode: Text.WordWrap
            color: "#ffa62222"
        }

        BusyBar {
            x: 20
            y: 284 + dialog.text_overflow
            width: 420
            height: 4
            busy: dialog.busy
        }

        PushButton {
            objectName: "share_sign_in_button"
            x: 20
            y: 314 + dialog.text_overflow
            width: 150
            height: 34
            enabled: !dialog.busy
            text: dialog.busy ? "Signing in..." : "Sign in"
            onClicked: dialog.sign_in_now()
        }

        PushButton {
            objectName: "share_sign_in_cancel"
            x: 180
            y: 314 + dialog.text_overflow
            width: 110
            height: 34
            primary: false
            text: "Cancel"
            onClicked: dialog.close_requested()
        }
    }
}
