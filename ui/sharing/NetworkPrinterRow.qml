import QtQuick
import Zorvik

// One printer found on the network: its title and where it is, and "Add to this computer" or, once added, the mark
// with "Remove" (no question: adding it again is one click).
Rectangle {
    id: row

    property string title: ""
    property string detail_line: ""
    property bool is_added: false
    property bool busy: false

    signal add_requested
    signal remove_requested

    height: 56
    radius: 8
    color: "#ffffff"
    border.width: 1
    border.color: Themed.background(136.4, 0.141, 0.918, 1)

    PlainLabel {
        objectName: "network_printer_title"
        x: 12
        y: 8
        width: Math.max(0, row.width - 220)
        text: row.title
        font.pixelSize: 14
        font.weight: 700
        maximumLineCount: 1
        elide: Text.ElideRight
        color: Themed.text(144, 0.82, 0.239, 1)
    }

    PlainLabel {
        objectName: "network_printer_detail"
        x: 12
        y: 30
        width: Math.max(0, row.width - 220)
        text: row.detail_line
        font.pixelSize: 12
        maximumLineCount: 1
        elide: Text.ElideRight
        color: Themed.text(142.5, 0.151, 0.416, 1)
    }

    Loader {
        objectName: "add_printer_slot"
        x: row.width - 196
        y: 11
        active: !row.is_added

        sourceComponent: PushButton {
            objectName: "add_printer_button"
            width: 184
            height: 32
            text: "Add to this computer"
            enabled: !row.busy // qmllint disable unqualified
            onClicked: row.add_requested() // qmllint disable unqualified
        }
    }

    Loader {
        objectName: "added_slot"
        x: row.width - 196
        y: 11
        active: row.is_added

        sourceComponent: PlainLabel {
            objectName: "printer_added_label"
            width: 92
            height: 32
            text: "\u2714  Added"
            font.pixelSize: 13
            font.weight: 700
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: Themed.text(141, 0.726, 0.416, 1)
        }
    }

    Loader {
        objectName: "remove_network_printer_slot"
        x: row.width - 98
        y: 11
        active: row.is_added

        sourceComponent: PushButton {
            objectName: "remove_network_printer_button"
            width: 86
            height: 32
            text: "Remove"
            enabled: !row.busy // qmllint disable unqualified
            onClicked: row.remove_requested() // qmllint disable unqualified
        }
    }
}
