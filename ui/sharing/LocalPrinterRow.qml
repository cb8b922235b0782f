import QtQuick
import Zorvik

// One of this computer's printers: its name and status, and its three actions; "Remove" asks first, in the row
// itself, until "Yes, remove it" or "Keep". Which row asks is the frame's, so the question outlives the list. The
// name and status end 12 before the first thing on their right: the sharing button, or the question while it asks.
Rectangle {
    id: row

    property string printer_name: ""
    property string status_line: ""
    property bool is_shared: false
    property bool busy: false
    property string confirm_remove_printer: ""
    readonly property bool confirming: row.confirm_remove_printer === row.printer_name

    signal sharing_changed(string printer, bool shared)
    signal test_page_requested(string printer)
    signal removed(string printer)
    signal confirm_changed(string printer)

    height: 56
    radius: 8
    color: "transparent"
    border.width: 1
    border.color: Themed.background(136.4, 0.141, 0.918, 1)

    PlainLabel {
        objectName: "printer_name_text"
        x: 12
        y: 8
        width: Math.max(0, row.width - (row.confirming ? 544 : 400))
        text: row.printer_name
        font.pixelSize: 14
        font.weight: 700
        maximumLineCount: 1
        elide: Text.ElideRight
        color: Themed.text(144, 0.82, 0.239, 1)
    }

    PlainLabel {
        objectName: "printer_status_text"
        x: 12
        y: 30
        width: Math.max(0, row.width - (row.confirming ? 544 : 400))
        text: row.status_line
        font.pixelSize: 12
        maximumLineCount: 1
        elide: Text.ElideRight
        color: row.is_shared ? Themed.text(141, 0.726, 0.416, 1) : Themed.text(142.5, 0.151, 0.416, 1)
    }

    Loader {
        objectName: "printer_actions_slot"
        width: row.width
        height: 56
        active: !row.confirming

        sourceComponent: Item {
            PushButton {
                objectName: "printer_share_button"
                x: row.width - 376 // qmllint disable unqualified
                y: 11
                width: 150
                height: 32
                text: row.is_shared ? "Stop sharing" : "Share with network" // qmllint disable unqualified
                primary: !row.is_shared // qmllint disable unqualified
                enabled: !row.busy // qmllint disable unqualified
                onClicked: row.sharing_changed(row.printer_name, !row.is_shared) // qmllint disable unqualified
            }

            PushButton {
                objectName: "printer_test_button"
                x: row.width - 218 // qmllint disable unqualified
                y: 11
                width: 126
                height: 32
                text: "Print test page"
                primary: false
                enabled: !row.busy // qmllint disable unqualified
                onClicked: row.test_page_requested(row.printer_name) // qmllint disable unqualified
            }

            PushButton {
                objectName: "printer_remove_button"
                x: row.width - 86 // qmllint disable unqualified
                y: 11
                width: 74
                height: 32
                text: "Remove"
                primary: false
                enabled: !row.busy // qmllint disable unqualified
                onClicked: row.confirm_changed(row.printer_name) // qmllint disable unqualified
            }
        }
    }

    Loader {
        objectName: "printer_question_slot"
        width: row.width
        height: 56
        active: row.confirming

        sourceComponent: Item {
            PlainLabel {
                objectName: "printer_question"
                x: row.width - 520 // qmllint disable unqualified
                y: 11
                width: 270
                height: 32
                text: "Take this printer off this computer?"
                font.pixelSize: 13
                font.weight: 700
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                color: Themed.text(144, 0.82, 0.239, 1)
            }

            PushButton {
                objectName: "printer_remove_yes"
                x: row.width - 238 // qmllint disable unqualified
                y: 11
                width: 140
                height: 32
                text: "Yes, remove it"
                enabled: !row.busy // qmllint disable unqualified
                onClicked: {
                    const name = row.printer_name // qmllint disable unqualified
                    row.confirm_changed("") // qmllint disable unqualified
                    row.removed(name) // qmllint disable unqualified
                }
            }

            PushButton {
                objectName: "printer_remove_keep"
                x: row.width - 90 // qmllint disable unqualified
                y: 11
                width: 78
                height: 32
                text: "Keep"
                primary: false
                onClicked: row.confirm_changed("") // qmllint disable unqualified
            }
        }
    }
}
