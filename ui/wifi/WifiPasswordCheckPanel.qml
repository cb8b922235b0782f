import QtQuick
import Zorvik

// The verdict on the saved Wi-Fi password: green when good, amber otherwise. The password itself never gets here.
Item {
    id: panel

    property string verdict: ""
    property bool good: false

    height: 44

    Rectangle {
        objectName: "password_check_box"
        width: panel.width
        height: 44
        radius: 6
        border.width: 1
        color: panel.good ? Themed.background(137.1, 0.058, 0.949, 1) : Looks.warm_background
        border.color: panel.good ? Themed.background(140, 0.166, 0.851, 1) : "#e8b931"
    }

    PlainLabel {
        objectName: "password_check_label"
        x: 12
        y: (44 - height) / 2
        width: Math.max(0, panel.width - 24)
        text: "Password check: " + panel.verdict
        font.pixelSize: 13
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
        color: panel.good ? Themed.text(144, 0.82, 0.239, 1) : Looks.warm_text
    }
}
