import QtQuick
import Zorvik

// Tells that this computer is in a Link and offers the way out.
Rectangle {
    id: panel

    property string link_group_name: ""

    signal leave_link

    height: 50
    radius: 6
    color: Themed.background(138.5, 0.053, 0.969, 1)
    border.width: 1
    border.color: Themed.background(137.3, 0.292, 0.792, 1)

    PlainLabel {
        objectName: "membership_text"
        x: 12
        y: (50 - height) / 2
        width: Math.max(0, panel.width - 150)
        text: "This computer is in the Link \"" + panel.link_group_name
              + "\". New computers join with the link password and wait here until an admin approves them."
        color: Themed.text(144, 0.82, 0.239, 1)
        font.pixelSize: 12
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }

    PushButton {
        objectName: "leave_link_button"
        x: panel.width - 128
        y: 8
        width: 120
        text: "Leave this Link"
        primary: false
        onClicked: panel.leave_link()
    }
}
