import QtQuick
import Zorvik

// A device on one 30-px line: status dot, name, address, maker and a status word. The stripe follows the device's
// position in the whole device list, not its place in the group, so a device keeps its shade when others come and go.
Rectangle {
    id: line

    property var device: null
    property int device_index: 0

    readonly property bool intruder: line.device ? line.device.is_intruder : false
    readonly property bool online: line.device ? line.device.is_online : false
    readonly property bool trusted: line.device ? line.device.is_trusted : false
    readonly property color quiet_text: Themed.text(142.5, 0.151, 0.416, 1)
    readonly property string status_word: intruder ? "Intruder"
                                        : online && trusted ? "Online, trusted"
                                        : online ? "Online" : "Not responding"

    signal open_details

    objectName: "compact_line"
    color: ((line.device_index % 2) + 2) % 2 === 0 ? Themed.background(140, 0.036, 0.969, 1)
                                                   : Themed.background(144, 0.02, 0.984, 1)

    Rectangle {
        objectName: "compact_dot"
        x: 10
        y: 11
        width: 8
        height: 8
        radius: 4
        color: line.intruder ? "#dd3333" : line.online ? "#2fb055" : Themed.background(145.7, 0.083, 0.659, 1)
    }

    PlainLabel {
        objectName: "compact_name"
        x: 28
        y: (line.height - height) / 2
        width: 240
        text: line.device ? line.device.shown_name : ""
        color: Themed.text(142, 0.492, 0.239, 1)
        font.pixelSize: 13
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    // Addresses are short; a longer one is cut at its column rather than shortened with an ellipsis.
    Item {
        x: 280
        width: 120
        height: line.height
        clip: true

        PlainLabel {
            objectName: "compact_address"
            y: (line.height - height) / 2
            text: line.device ? line.device.address_text : ""
            color: line.quiet_text
            font.pixelSize: 12
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
        }
    }

    PlainLabel {
        objectName: "compact_maker"
        x: 400
        y: (line.height - height) / 2
        width: Math.max(0, line.width - 590)
        visible: line.width > 590
        text: line.device ? line.device.maker_text : ""
        color: line.quiet_text
        font.pixelSize: 12
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    PlainLabel {
        objectName: "compact_status"
        x: line.width - 180
        y: (line.height - height) / 2
        width: 170
        text: line.status_word
        color: line.intruder ? "#dd3333" : line.quiet_text
        font.pixelSize: 12
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
    }

    MouseArea {
        objectName: "compact_touch"
        width: line.width
        height: line.height
        cursorShape: Qt.PointingHandCursor
        onClicked: line.open_details()
    }
}
