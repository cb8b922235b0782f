import QtQuick
import Zorvik

// Whether the program is signed in to a computer's shares, with the way to sign in, change the account or sign out.
Item {
    id: line

    required property var group_section

    readonly property string user: line.group_section.user
    readonly property real label_width: line.user === "" ? 340 : 240

    width: 340
    height: 24

    Item {
        width: line.label_width
        height: 24

        PlainLabel {
            objectName: "sign_in_label"
            width: line.label_width
            y: (24 - height) / 2
            text: line.user === "" ? "Sign in to see more..." : "Signed in as " + line.user + " (change)"
            font.pixelSize: 12
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            color: sign_in_area.containsMouse ? "#ff0d4a9a" : "#ff1a62b8"
        }

        MouseArea {
            id: sign_in_area

            objectName: "sign_in_touch"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: line.group_section.host.sign_in_to_computer(line.group_section.address, line.group_section.title)
        }
    }

    Loader {
        objectName: "sign_out_slot"
        x: 250
        active: line.user !== ""
        visible: active
        sourceComponent: Item {
            width: 90
            height: 24

            PlainLabel {
                objectName: "sign_out_label"
                width: 90
                y: (24 - height) / 2
                text: "Sign out"
                font.pixelSize: 12
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                color: sign_out_area.containsMouse ? "#ffa01818" : "#ffb83a3a"
            }

            MouseArea {
                id: sign_out_area

                objectName: "sign_out_touch"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: line.group_section.host.sign_out_of_computer(line.group_section.address, line.group_section.title) // qmllint disable unqualified
            }
        }
    }
}
