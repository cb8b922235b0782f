import QtQuick
import Zorvik

// The question whether to open the Link port in the firewall, above everything in the window. It decides nothing:
// each answer goes to the window, whose handler hides it. The backdrop takes every click and wheel turn, so only the
// two buttons can be reached.
Item {
    id: dialog

    required property var main_window


    Rectangle {
        objectName: "link_port_backdrop"
        width: dialog.width
        height: dialog.height
        color: "#bb000000"
    }

    MouseArea {
        objectName: "link_port_click_catcher"
        width: dialog.width
        height: dialog.height
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        objectName: "link_port_box"
        x: (dialog.width - 480) / 2
        y: (dialog.height - 330) / 2
        width: 480
        height: 330
        radius: 10
        color: Themed.background(137.1, 0.028, 0.984, 1)
        border.width: 2
        border.color: "#e8b931"

        PlainLabel {
            objectName: "link_port_title"
            x: 24
            y: 18
            width: 432
            text: "Let your other computers reach this one?"
            color: Themed.text(144, 0.82, 0.239, 1)
            font.pixelSize: 18
            font.weight: 700
            wrapMode: Text.Wrap
        }

        PlainLabel {
            objectName: "link_port_notice"
            x: 24
            y: 56
            width: 432
            text: "This computer's firewall (" + (dialog.main_window ? dialog.main_window.link_port_prompt_text : "")
                  + ") is switched on, so it may block the other computers you share your map with."
            color: Themed.text(142.2, 0.3, 0.353, 1)
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }

        PlainLabel {
            objectName: "link_port_body"
            x: 24
            y: 112
            width: 432
            text: "If you agree, Zorvik Network Manager will open one door, port 47321, for computers on your home "
                  + "network only. Nothing is opened to the Internet. You will be asked to confirm."
            color: Themed.text(142.2, 0.3, 0.353, 1)
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }

        PlainLabel {
            objectName: "link_port_hint"
            x: 24
            y: 188
            width: 432
            text: "You can say no now and do it later from the Link tab."
            color: Themed.text(140.8, 0.218, 0.467, 1)
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }

        PushButton {
            objectName: "link_port_not_now"
            x: 24
            y: 270
            width: 150
            text: "Not now"
            primary: false
            onClicked: dialog.main_window.link_port_answered(false)
        }

        PushButton {
            objectName: "link_port_open"
            x: 246
            y: 270
            width: 210
            text: "Open the port"
            onClicked: dialog.main_window.link_port_answered(true)
        }
    }
}
