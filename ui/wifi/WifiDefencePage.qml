import QtQuick
import Zorvik
import Zorvik.Native

// The Wi-Fi Defence page: one scrolling column with the check's headline, its buttons and finished line, the
// password verdict, one card per finding, the devices not yet approved and the router checklist with the router's
// settings button. It only binds: everything shown is an input, every action a signal.
// No "ComponentBehavior: Bound" (see NetTroubleshootingPage.qml): ids used inside delegates say so for qmllint.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property bool wifi_review_busy: false
    property string wifi_review_done_text: ""
    property string wifi_review_text: ""
    property RowListModel wifi_review_list: null
    property bool password_check_busy: false
    property bool password_check_ok: false
    property string password_check_text: ""
    property RowListModel unapproved_device_list: null
    property RowListModel router_checklist: null
    property int router_index: -1

    readonly property real column_width: Math.max(0, page.page_width - 62)
    readonly property real visible_height: Math.max(0, page.page_height - 132)
    readonly property int unapproved_count: page.unapproved_device_list ? page.unapproved_device_list.count : 0

    signal wifi_review_requested
    signal wifi_password_check_requested
    signal device_page_opened(int device)
    signal device_trust_toggled(int device)
    signal device_intruder_toggled(int device)
    signal open_tile_target(string target, int device)

    width: page.page_width
    height: page.page_height

    Flickable {
        id: scroll_area

        objectName: "defence_scroll_area"
        x: 24
        y: 116
        width: page.column_width
        height: page.visible_height
        clip: true
        contentWidth: page.column_width
        contentHeight: defence_column.height + 24
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: defence_column

            objectName: "defence_column"
            width: page.column_width
            spacing: 8

            PlainLabel {
                objectName: "defence_headline"
                width: page.column_width
                text: page.wifi_review_busy ? "Checking your Wi-Fi..." : page.wifi_review_done_text
                font.pixelSize: 17
                font.weight: 700
                wrapMode: Text.WordWrap
                color: Themed.text(144, 0.82, 0.239, 1)
            }

            BusyBar {
                objectName: "defence_busy_bar"
                width: page.column_width
                height: 4
                busy: page.wifi_review_busy
            }

            Item {
                objectName: "defence_button_row"
                width: page.column_width
                height: 36

                PushButton {
                    objectName: "defence_check_button"
                    width: 150
                    text: page.wifi_review_busy ? "Checking..." : "Check again"
                    enabled: !page.wifi_review_busy
                    onClicked: page.wifi_review_requested()
                }

                PushButton {
                    objectName: "password_check_button"
                    x: 160
                    width: 230
                    primary: false
                    text: page.password_check_busy ? "Reading..." : "Check my Wi-Fi password"
                    enabled: !page.password_check_busy && !page.wifi_review_busy
                    onClicked: page.wifi_password_check_requested()
                }

                PlainLabel {
                    objectName: "defence_status"
                    x: 402
                    width: Math.max(0, page.column_width - 402)
                    height: 32
                    text: page.wifi_review_busy ? "Working on it. This takes a moment." : page.wifi_review_text
                    font.pixelSize: 13
                    font.weight: 700
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    color: Themed.text(141, 0.726, 0.416, 1)
                }
            }

            Loader {
                objectName: "password_check_slot"
                width: page.column_width
                height: 44
                active: page.password_check_text !== ""
                visible: active

                sourceComponent: WifiPasswordCheckPanel {
                    objectName: "password_check_panel"
                    // qmllint disable unqualified
                    verdict: page.password_check_text
                    good: page.password_check_ok
                    // qmllint enable unqualified
                }
            }

            Repeater {
                model: page.wifi_review_list

                DefenceCheckCard {
                    required property var model
                    required property int index

                    objectName: "defence_card_" + index
                    width: page.column_width // qmllint disable unqualified
                    title: model.title_text
                    detail: model.detail_text
                    ok: model.is_ok
                    serious: model.is_serious
                    dimmed: page.wifi_review_busy // qmllint disable unqualified
                }
            }

            Item {
                width: page.column_width
                height: 8
            }

            PlainLabel {
                objectName: "devices_heading"
                width: page.column_width
                text: "Devices you have not approved"
                font.pixelSize: 15
                font.weight: 700
                maximumLineCount: 1
                color: Themed.text(137, 0.88, 0.361, 1)
            }

            PlainLabel {
                objectName: "devices_explanation"
                width: page.column_width
                text: page.unapproved_count > 0
                      ? "Mark the ones you know as trusted. If you do not recognise one, watch it as an intruder: you will get an alert whenever it is online."
                      : "None. Every device on your network is trusted."
                font.pixelSize: 12
                wrapMode: Text.WordWrap
                color: Themed.text(146.2, 0.302, 0.416, 1)
            }

            Repeater {
                model: page.unapproved_device_list

                UnapprovedDeviceRow {
                    required property var model
                    required property int index

                    objectName: "unapproved_row_" + index
                    width: page.column_width // qmllint disable unqualified
                    device_name: model.shown_name
                    address_text: model.address_text
                    maker_text: model.maker_text
                    intruder: model.is_intruder
                    // qmllint disable unqualified
                    onTrust_clicked: page.device_trust_toggled(model.row_index)
                    onWatch_clicked: page.device_intruder_toggled(model.row_index)
                    onDetails_clicked: page.open_tile_target("device", model.row_index)
                    // qmllint enable unqualified
                }
            }

            Item {
                width: page.column_width
                height: 8
            }

            PlainLabel {
                objectName: "router_heading"
                width: page.column_width
                text: "Check inside your router"
                font.pixelSize: 15
                font.weight: 700
                maximumLineCount: 1
                color: Themed.text(137, 0.88, 0.361, 1)
            }

            PlainLabel {
                objectName: "router_explanation"
                width: page.column_width
                text: "This program cannot see inside the router, so these are for you to check in its settings page:"
                font.pixelSize: 12
                wrapMode: Text.WordWrap
                color: Themed.text(146.2, 0.302, 0.416, 1)
            }

            Repeater {
                model: page.router_checklist

                RouterCheckLine {
                    required property var model
                    required property int index

                    objectName: "router_line_" + index
                    width: page.column_width // qmllint disable unqualified
                    line_text: model.text
                }
            }

            Item {
                objectName: "router_button_row"
                width: page.column_width
                height: 44

                PushButton {
                    objectName: "router_button"
                    x: (page.column_width - 260) / 2
                    y: 6
                    width: 260
                    primary: false
                    text: page.router_index >= 0 ? "Open my router's settings page" : "Router page not found"
                    enabled: page.router_index >= 0
                    onClicked: page.device_page_opened(page.router_index)
                }
            }
        }
    }

    PageScrollBar {
        objectName: "defence_scroll_bar"
        x: page.page_width - 35
        y: 116
        height: page.visible_height
        view: scroll_area
    }
}
