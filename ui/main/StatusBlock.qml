import QtQuick
import Zorvik

// The panel at the right end of the navigation row: connection, network name and the alert summary.
Item {
    id: block

    property int alert_count: 0
    property string network_name: ""
    property bool connected: false
    property string connection_word: ""

    readonly property color soft_text: Themed.text(135, 0.127, 0.984, 1)
    readonly property color border_colour: Themed.background(135.3, 0.482, 0.961, 1)

    signal security_alerts_clicked

    width: 340
    height: 86

    Rectangle {
        width: block.width
        height: block.height
        radius: 8
        border.width: 1
        border.color: block.border_colour
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Themed.background(136.3, 0.79, 0.784, 1)
            }
            GradientStop {
                position: 1
                color: Themed.background(137.9, 0.873, 0.557, 1)
            }
        }
    }

    Rectangle {
        objectName: "connection_badge"
        x: 12
        y: 8
        width: 34
        height: 34
        radius: 17
        border.width: 2
        border.color: "#ffffff"
        color: block.connected ? Themed.background(134.3, 0.803, 0.616, 1) : "#d93a3a"

        PlainLabel {
            objectName: "connection_glyph"
            x: (34 - width) / 2
            y: (34 - height) / 2
            text: block.connected ? "✔" : "✖"
            color: "#ffffff"
            font.family: "QZX Symbols"
            font.pixelSize: 22
            font.weight: 800
        }
    }

    PlainLabel {
        objectName: "network_name_label"
        x: 54
        y: 8
        text: block.network_name
        color: "#ffffff"
        font.pixelSize: 14
        font.weight: 700
    }

    PlainLabel {
        objectName: "connection_line"
        x: 54
        y: 27
        text: "Status: " + block.connection_word
        color: block.soft_text
        font.pixelSize: 12
    }

    Rectangle {
        x: 208
        y: 8
        width: 1
        height: block.height - 16
        color: block.border_colour
        opacity: 0.5
    }

    PlainLabel {
        objectName: "alert_summary"
        x: 222
        y: 8
        width: block.width - 232
        text: block.alert_count === 0 ? "✔ No alerts"
                                      : "⚠ " + block.alert_count + (block.alert_count === 1 ? " alert" : " alerts")
        color: block.alert_count !== 0 ? "#ffe07a" : block.soft_text
        font.family: "QZX Symbols"
        font.pixelSize: 14
        font.weight: 700
    }

    PlainLabel {
        objectName: "attention_line"
        x: 222
        y: 28
        width: block.width - 232
        text: block.alert_count !== 0 ? "Needs your attention." : "Everything is fine."
        color: block.soft_text
        font.pixelSize: 11
        wrapMode: Text.WordWrap
    }

    PlainLabel {
        id: link

        objectName: "security_alerts_link"
        x: 222
        y: 54
        text: "Security & Alerts ›"
        color: "#ffffff"
        font.pixelSize: 12
        font.weight: 700

        MouseArea {
            width: link.width
            height: link.height
            cursorShape: Qt.PointingHandCursor
            onClicked: block.security_alerts_clicked()
        }
    }
}
