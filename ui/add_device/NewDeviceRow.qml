import QtQuick
import Zorvik

// One device that appeared since the kind was chosen, with its trust and details buttons. A trusted device (the
// router among them) shows "Trusted", which cannot be pressed.
Item {
    id: row

    property string device_name: ""
    property string address_text: ""
    property string maker_text: ""
    property bool trusted: false

    readonly property real text_width: Math.max(0, row.width - 330)

    signal trust_clicked
    signal details_clicked

    height: 66

    Rectangle {
        objectName: "new_device_card"
        y: 3
        width: row.width
        height: 60
        radius: 8
        color: Themed.background(140, 0.073, 0.965, 1)
        border.width: 2
        border.color: Themed.background(135.9, 0.72, 0.659, 1)
    }

    PlainLabel {
        objectName: "new_device_name"
        x: 16
        y: 9
        width: row.text_width
        text: row.device_name
        font.pixelSize: 16
        font.weight: 700
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Themed.text(144, 0.82, 0.239, 1)
    }

    PlainLabel {
        objectName: "new_device_detail"
        x: 16
        y: 33
        width: row.text_width
        text: row.address_text + "   ·   " + row.maker_text
        font.pixelSize: 12
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Themed.text(151, 0.354, 0.322, 1)
    }

    PushButton {
        objectName: "new_device_trust"
        x: row.width - 312
        y: 14
        width: 148
        height: 32
        text: row.trusted ? "Trusted" : "Mark as trusted"
        enabled: !row.trusted
        onClicked: row.trust_clicked()
    }

    PushButton {
        objectName: "new_device_details"
        x: row.width - 156
        y: 14
        width: 140
        height: 32
        primary: false
        text: "Show details"
        onClicked: row.details_clicked()
    }
}
