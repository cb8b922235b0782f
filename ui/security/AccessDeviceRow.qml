import QtQuick
import Zorvik

// One device of the Internet-access plan: what the plan means for it now, and its four actions. The row keeps no
// state: every change goes to the window's handlers, and the rebuilt plan shows the new state.
Item {
    id: row

    property string shown_name: ""
    property string address_text: ""
    property string mac_text: ""
    property string rule_word: ""
    property string schedule_text: ""
    property string status_text: ""
    property int rule_kind: 0
    property bool is_applied: false
    property bool is_blocked_now: false
    property bool is_paused: false

    signal rule_clicked
    signal curfew_clicked
    signal pause_clicked
    signal done_clicked

    height: 66

    Rectangle {
        objectName: "access_card"
        width: row.width
        height: 66
        radius: 8
        border.width: 1
        border.color: row.is_blocked_now ? Themed.background(0, 0.282, 0.89, 1)
                                         : Themed.background(136.4, 0.141, 0.918, 1)
        color: row.is_blocked_now ? Themed.background(0, 0.059, 0.992, 1) : "#ffffff"
    }

    PlainLabel {
        objectName: "access_name"
        x: 12
        y: 7
        width: 300
        text: row.shown_name
        color: Themed.text(144, 0.82, 0.239, 1)
        font.pixelSize: 14
        font.weight: 700
        elide: Text.ElideRight
    }

    PlainLabel {
        objectName: "access_address"
        x: 12
        y: 28
        width: 300
        text: row.address_text + "   " + row.mac_text
        color: Themed.text(142.5, 0.151, 0.416, 1)
        font.pixelSize: 11
        elide: Text.ElideRight
    }

    PlainLabel {
        objectName: "access_status"
        x: 12
        y: 46
        width: 300
        text: row.status_text
        color: row.is_blocked_now ? "#a62222" : Themed.text(141, 0.726, 0.416, 1)
        font.pixelSize: 12
        font.weight: 700
        elide: Text.ElideRight
    }

    PushButton {
        objectName: "access_rule_button"
        x: 320
        y: 16
        width: 120
        height: 32
        primary: row.rule_kind !== 0
        text: row.rule_word
        onClicked: row.rule_clicked()
    }

    Loader {
        objectName: "access_curfew_slot"
        x: 448
        y: 16
        width: 130
        height: 32
        active: row.rule_kind === 2
        visible: active

        sourceComponent: PushButton {
            objectName: "access_curfew_button"
            width: 130
            height: 32
            primary: false
            text: row.schedule_text // qmllint disable unqualified
            onClicked: row.curfew_clicked() // qmllint disable unqualified
        }
    }

    PushButton {
        objectName: "access_pause_button"
        x: 586
        y: 16
        width: 100
        height: 32
        primary: false
        text: row.is_paused ? "Resume" : "Pause 1 h"
        onClicked: row.pause_clicked()
    }

    Loader {
        objectName: "access_done_slot"
        x: 700
        y: 16
        width: 130
        height: 32
        active: row.rule_kind !== 0
        visible: active

        sourceComponent: RouterDoneCheckBox {
            objectName: "access_done_box"
            ticked: row.is_applied // qmllint disable unqualified
            onClicked: row.done_clicked() // qmllint disable unqualified
        }
    }
}
