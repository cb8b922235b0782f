import QtQuick
import Zorvik

// One device the user has not approved yet, with its three actions; red while it is watched as an intruder.
Item {
    id: row

    property string device_name: ""
    property string address_text: ""
    property string maker_text: ""
    property bool intruder: false

    readonly property real text_width: Math.max(0, row.width - 430)

    signal trust_clicked
    signal watch_clicked
    signal details_clicked

    height: 58

    Rectangle {
        objectName: "device_row_box"
        y: 3
        width: row.width
        height: 52
        radius: 6
        border.width: 1
        color: row.intruder ? Themed.background(0, 0.124, 0.984, 1) : Themed.background(140, 0.024, 0.969, 1)
        border.color: row.intruder ? "#d9534f" : Themed.background(140, 0.166, 0.851, 1)
    }

    PlainLabel {
        objectName: "device_row_name"
        x: 12
        y: 8
        width: row.text_width
        text: row.device_name + (row.intruder ? "   (watched as an intruder)" : "")
        font.pixelSize: 14
        font.weight: 700
        elide: Text.ElideRight
        maximumLineCount: 1
        color: row.intruder ? "#7a1212" : Themed.text(144, 0.82, 0.239, 1)
    }

    PlainLabel {
        objectName: "device_row_detail"
        x: 12
        y: 29
        width: row.text_width
        text: row.address_text + "   ·   " + row.maker_text
        font.pixelSize: 12
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Themed.text(146.2, 0.302, 0.416, 1)
    }

    PushButton {
        objectName: "trust_button"
        x: row.width - 412
        y: 10
        width: 140
        height: 32
        text: "Mark as trusted"
        onClicked: row.trust_clicked()
    }

    PushButton {
        objectName: "watch_button"
        x: row.width - 264
        y: 10
        width: 150
        height: 32
        text: row.intruder ? "Stop watching" : "Watch as intruder"
        primary: false
        onClicked: row.watch_clicked()
    }

    PushButton {
        objectName: "details_button"
        x: row.width - 106
        y: 10
        width: 94
        height: 32
        text: "Details"
        primary: false
        onClicked: row.details_clicked()
    }
}
