import QtQuick
import Zorvik

// Whether the firewall lets the other computers reach the Link port; while it may block them, the way to open it.
Rectangle {
    id: panel

    property string link_firewall_text: ""
    property bool link_port_maybe_blocked: false
    property bool firewall_change_running: false

    signal allow_link_through_firewall

    height: 52
    radius: 6
    border.width: 1
    color: panel.link_port_maybe_blocked ? Looks.warm_background : Themed.background(135, 0.066, 0.957, 1)
    border.color: panel.link_port_maybe_blocked ? "#e8b931" : Themed.background(135.8, 0.173, 0.863, 1)

    PlainLabel {
        objectName: "firewall_panel_text"
        x: 12
        y: (52 - height) / 2
        width: Math.max(0, panel.width - (panel.link_port_maybe_blocked ? 214 : 24))
        text: panel.link_firewall_text
        color: Themed.text(144, 0.82, 0.239, 1)
        font.pixelSize: 12
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }

    Loader {
        objectName: "allow_button_slot"
        active: panel.link_port_maybe_blocked
        visible: active
        x: panel.width - 180
        y: 9
        sourceComponent: PushButton {
            objectName: "allow_through_button"
            width: 170
            text: panel.firewall_change_running ? "Opening..." : "Allow it through" // qmllint disable unqualified
            enabled: !panel.firewall_change_running // qmllint disable unqualified
            onClicked: panel.allow_link_through_firewall() // qmllint disable unqualified
        }
    }
}
