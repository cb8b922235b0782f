import QtQuick
import Zorvik
import Zorvik.Native

// The Net Access Control page: the plan of which devices may reach the Internet, how to carry it out on the router,
// and one row per listed device. The router does the blocking; the page only shows the plan and raises requests.
// No "ComponentBehavior: Bound" (see NetTroubleshootingPage.qml): ids used inside delegates say so for qmllint.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property string access_summary_text: ""
    property string router_maker_name: ""
    property string router_steps_text: ""
    property RowListModel access_rows: null
    property bool access_pause_running: false
    property int router_index: -1

    readonly property int row_count: page.access_rows ? page.access_rows.count : 0
    readonly property real list_width: Math.max(0, page.page_width - 62)
    readonly property real list_height: Math.max(0, page.page_height - 132)
    readonly property real card_inner_width: Math.max(0, page.page_width - 86)

    signal device_page_opened(int device)
    signal pause_everyone_toggled
    signal access_rule_cycled(int device)
    signal access_curfew_cycled(int device)
    signal access_pause_toggled(int device)
    signal access_done_toggled(int device)

    width: page.page_width
    height: page.page_height

    Flickable {
        id: access_area

        objectName: "access_scroll_area"
        x: 24
        y: 116
        width: page.list_width
        height: page.list_height
        clip: true
        contentWidth: Math.max(page.list_width, access_column.implicitWidth)
        contentHeight: access_column.height + 24
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: access_column

            objectName: "access_column"
            width: page.list_width
            spacing: 8

            PlainLabel {
                objectName: "access_summary"
                width: page.list_width
                text: page.access_summary_text
                color: Themed.text(144, 0.82, 0.239, 1)
                font.pixelSize: 16
                font.weight: 700
                wrapMode: Text.WordWrap
            }

            Rectangle {
                objectName: "router_card"
                width: page.list_width
                height: 190
                radius: 8
                color: Themed.background(137.1, 0.058, 0.949, 1)
                border.width: 1
                border.color: Themed.background(140, 0.166, 0.851, 1)

                Column {
                    x: 12
                    y: 12
                    width: page.card_inner_width
                    spacing: 6

                    PlainLabel {
                        objectName: "router_sentence"
                        width: page.card_inner_width
                        height: 36
                        text: "Your router does the blocking. This program keeps the plan and helps you carry it out on "
                              + page.router_maker_name + "."
                        color: Themed.text(144, 0.82, 0.239, 1)
                        font.pixelSize: 13
                        font.weight: 700
                        wrapMode: Text.WordWrap
                    }

                    PlainLabel {
                        objectName: "router_steps"
                        width: page.card_inner_width
                        height: 90
                        text: page.router_steps_text
                        color: Themed.text(151, 0.354, 0.322, 1)
                        font.pixelSize: 12
                        wrapMode: Text.WordWrap
                    }

                    Item {
                        width: page.card_inner_width
                        height: 34

                        PushButton {
                            objectName: "router_page_button"
                            width: 190
                            height: 34
                            text: "Open the router's page"
                            enabled: page.router_index >= 0
                            onClicked: page.device_page_opened(page.router_index)
                        }

                        PushButton {
                            objectName: "pause_everyone_button"
                            x: 200
                            width: 230
                            height: 34
                            primary: false
                            text: page.access_pause_running ? "Resume everyone now" : "Pause everyone for 1 hour"
                            enabled: page.row_count > 0
                            onClicked: page.pause_everyone_toggled()
                        }
                    }
                }
            }

            Repeater {
                model: page.access_rows

                AccessDeviceRow {
                    required property var model
                    required property int index

                    objectName: "access_row_" + index
                    width: page.list_width // qmllint disable unqualified
                    shown_name: model.shown_name
                    address_text: model.address_text
                    mac_text: model.mac_text
                    rule_word: model.rule_word
                    schedule_text: model.schedule_text
                    status_text: model.status_text
                    rule_kind: model.rule_kind
                    is_applied: model.is_applied
                    is_blocked_now: model.is_blocked_now
                    is_paused: model.is_paused
                    onRule_clicked: page.access_rule_cycled(model.row_index) // qmllint disable unqualified
                    onCurfew_clicked: page.access_curfew_cycled(model.row_index) // qmllint disable unqualified
                    onPause_clicked: page.access_pause_toggled(model.row_index) // qmllint disable unqualified
                    onDone_clicked: page.access_done_toggled(model.row_index) // qmllint disable unqualified
                }
            }

            Loader {
                objectName: "access_empty_slot"
                width: page.list_width
                active: page.row_count === 0
                visible: active

                sourceComponent: PlainLabel {
                    objectName: "access_empty_note"
                    width: page.list_width // qmllint disable unqualified
                    text: "No devices to list yet. Press Refresh on the Map page once the network has been scanned."
                    color: Themed.text(142.5, 0.151, 0.416, 1)
                    font.pixelSize: 13
                    wrapMode: Text.WordWrap
                }
            }
        }
    }

    PageScrollBar {
        objectName: "access_scroll_bar"
        x: page.page_width - 35
        y: 116
        height: page.list_height
        view: access_area
    }
}
