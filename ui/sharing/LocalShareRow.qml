import QtQuick
import Zorvik

// One folder this computer shares: its name, path and access, "Open folder", and "Stop sharing" or, for a share
// this program cannot stop, "Set in smb.conf".
Rectangle {
    id: row

    property string share_name: ""
    property string folder_path: ""
    property string access_text: ""
    property bool can_stop: false
    // The texts end 18 before "Open folder".
    readonly property real text_width: Math.max(0, row.width - 300)

    signal open_requested(string location)
    signal stop_requested(string share_name)

    height: 54
    radius: 8
    color: "#ffffff"
    border.width: 1
    border.color: Themed.background(136.4, 0.141, 0.918, 1)

    PlainLabel {
        objectName: "share_name_text"
        x: 12
        y: 6
        width: row.text_width
        text: row.share_name
        font.pixelSize: 14
        font.weight: 700
        maximumLineCount: 1
        elide: Text.ElideRight
        color: Themed.text(144, 0.82, 0.239, 1)
    }

    PlainLabel {
        objectName: "share_path_text"
        x: 12
        y: 26
        width: row.text_width
        text: row.folder_path
        font.pixelSize: 11
        maximumLineCount: 1
        elide: Text.ElideRight
        color: Themed.text(142.5, 0.151, 0.416, 1)
    }

    PlainLabel {
        objectName: "share_access_text"
        x: 12
        y: 38
        width: row.text_width
        text: row.access_text
        font.pixelSize: 11
        maximumLineCount: 1
        elide: Text.ElideRight
        color: Themed.text(141, 0.726, 0.416, 1)
    }

    PushButton {
        objectName: "open_folder_button"
        x: row.width - 270
        y: 10
        width: 120
        height: 32
        primary: false
        text: "Open folder"
        onClicked: row.open_requested(row.folder_path)
    }

    Loader {
        objectName: "stop_sharing_slot"
        x: row.width - 140
        y: 10
        width: 128
        height: 32
        active: row.can_stop

        sourceComponent: PushButton {
            objectName: "stop_sharing_button"
            width: 128
            height: 32
            primary: false
            text: "Stop sharing"
            onClicked: row.stop_requested(row.share_name) // qmllint disable unqualified
        }
    }

    Loader {
        objectName: "smb_conf_slot"
        x: row.width - 140
        y: 10
        width: 128
        height: 32
        active: !row.can_stop

        sourceComponent: PlainLabel {
            objectName: "smb_conf_note"
            width: 128
            height: 32
            text: "Set in smb.conf"
            font.pixelSize: 11
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: Themed.text(143.5, 0.155, 0.58, 1)
        }
    }
}
