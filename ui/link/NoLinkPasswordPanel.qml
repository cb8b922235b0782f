import QtQuick
import Zorvik

// Warns the owner of a fresh Link that nobody can join until a Link password exists.
Rectangle {
    id: panel

    signal open_link_password_dialog

    height: 58
    radius: 6
    color: Looks.warm_background
    border.width: 1
    border.color: "#e8b931"

    PlainLabel {
        objectName: "no_password_text"
        x: 12
        y: (58 - height) / 2
        width: Math.max(0, panel.width - 210)
        text: "No link password yet. Nobody can join this Link until you set one, and then tell it to the people who "
              + "need to join."
        color: Looks.warm_text
        font.pixelSize: 12
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }

    PushButton {
        objectName: "no_password_button"
        x: panel.width - 188
        y: 12
        width: 180
        text: "Set a link password"
        onClicked: panel.open_link_password_dialog()
    }
}
