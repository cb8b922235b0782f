import QtQuick
import Zorvik

// One wired port: the cable check's signed title and advice, then the port's name, speed, duplex mode and address.
// Green tints when nothing needs fixing, amber when something does.
Rectangle {
    id: card

    required property int index
    property string title: ""
    property string advice: ""
    property bool ok: false
    property string port_name: ""
    property string speed: ""
    property string mode: ""
    property string address: ""

    readonly property var details: [
        { label: "Port", value: card.port_name },
        { label: "Link speed", value: card.speed },
        { label: "Mode", value: card.mode },
        { label: "Address", value: card.address }
    ]

    y: 190 * card.index
    height: 176
    radius: 8
    border.width: 1
    color: card.ok ? Themed.background(137.1, 0.058, 0.949, 1) : Looks.warm_background
    border.color: card.ok ? Themed.background(140, 0.166, 0.851, 1) : "#e8b931"

    PlainLabel {
        objectName: "port_title"
        x: 16
        y: 12
        text: (card.ok ? "✔  " : "⚠  ") + card.title
        font.pixelSize: 18
        font.weight: 700
        color: card.ok ? Themed.text(144, 0.82, 0.239, 1) : Looks.warm_text
    }

    PlainLabel {
        objectName: "port_advice"
        x: 16
        y: 42
        width: Math.max(0, card.width - 32)
        text: card.advice
        font.pixelSize: 13
        wrapMode: Text.WordWrap
        color: Themed.text(140, 0.506, 0.302, 1)
    }

    Repeater {
        model: card.details

        PortDetailColumn {
            required property var modelData

            objectName: "port_column_" + index
            label: modelData.label
            value: modelData.value
        }
    }
}
