import QtQuick
import Zorvik

// The question before a folder stops being shared. It closes itself first, so the stop (and any admin sign-in it
// needs) follows with the dialog gone; a click on the dim backdrop is "Keep sharing".
Item {
    id: dialog

    required property var main_window

    readonly property string share_name: dialog.main_window ? dialog.main_window.stop_share_name : ""

    function close() {
        dialog.main_window.stop_share_open = false
    }

    function confirm() {
        const window = dialog.main_window
        const name = dialog.share_name
        window.stop_share_open = false
        window.stop_share(name)
    }

    width: dialog.main_window ? dialog.main_window.width : 0
    height: dialog.main_window ? dialog.main_window.height : 0

    Rectangle {
        objectName: "stop_sharing_backdrop"
        anchors.fill: parent
        color: "#aa000000"

        MouseArea {
            objectName: "stop_sharing_backdrop_touch"
            anchors.fill: parent
            onClicked: dialog.close()
        }
    }

    Rectangle {
        objectName: "stop_sharing_box"
        x: (dialog.width - 440) / 2
        y: (dialog.height - 200) / 2
        width: 440
        height: 200
        radius: 10
        color: Themed.background(135, 0.016, 0.973, 1)
        border.width: 2
        border.color: "#c23a3a"

        // Clicks inside the box never reach the backdrop.
        MouseArea {
            anchors.fill: parent
        }

        PlainLabel {
            objectName: "stop_sharing_title"
            x: 20
            y: 16
            width: 400
            text: "Stop sharing this folder?"
            font.pixelSize: 17
            font.weight: 700
            maximumLineCount: 1
            color: Themed.text(144, 0.82, 0.239, 1)
        }

        PlainLabel {
            objectName: "stop_sharing_text"
            x: 20
            y: 50
            width: 400
            height: 90
            text: "Other computers will no longer be able to open \"" + dialog.share_name
                  + "\". The folder and its files are not deleted, and you can share it again whenever you like."
            font.pixelSize: 13
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            color: Themed.text(0, 0.333, 0.247, 1)
        }

        PushButton {
            objectName: "confirm_stop_button"
            x: 20
            y: 144
            width: 160
            text: "Stop sharing"
            onClicked: dialog.confirm()
        }

        PushButton {
            objectName: "keep_sharing_button"
            x: 190
            y: 144
            width: 140
            primary: false
            text: "Keep sharing"
            onClicked: dialog.close()
        }
    }
}
