import QtQuick
import Zorvik
import Zorvik.Native

// The Status page: the network's health in a summary banner and two columns of tiles. It only binds: every input is
// a main-window property, every output a callback the window answers. It exists only while shown, so its scroll
// position and rows are dropped on every page switch.
Item {
    id: page

    property int attention_count: 0
    property string firewall_alert: ""
    property RowListModel connection_checks: null
    property bool connection_checking: false
    property string connection_check_status: ""
    property int intruder_count: 0
    property int untrusted_count: 0
    property string trusted_summary: ""
    property int devices_online: 0
    property string network_name: ""
    property string internet_status: ""
    property string response_time_text: ""
    property string download_speed_text: ""
    property RowListModel alert_rows: null
    property RowListModel activity_rows: null
    property int linked_computer_count: 0
    property real page_width: 0
    property real page_height: 0

    readonly property real stack_width: page_width - 54
    readonly property real column_width: Math.max(0, (stack_width - 28) / 2)
    readonly property var summary_chips: [
        { label: "devices online", value: page.devices_online, colour: "#7ed321" },
        { label: "alerts", value: page.attention_count, colour: page.attention_count === 0 ? "#7ed321" : "#ffb347" },
        {
            label: "not trusted",
            value: page.intruder_count + page.untrusted_count,
            colour: page.intruder_count > 0 ? "#ff6b6b" : page.untrusted_count > 0 ? "#ffb347" : "#7ed321"
        }
    ]
    readonly property string summary_sentence: internet_status + ". "
        + (attention_count === 0 ? "Nothing needs your attention."
                                 : attention_count + (attention_count === 1 ? " thing needs your attention."
                                                                            : " things need your attention."))

    // Scroll bar values; scroll y is the negated content offset.
    readonly property real visible_height: page_height
    readonly property real content_height: scroll_area.contentHeight
    readonly property real scroll_range: Math.max(1, content_height - visible_height)
    readonly property real handle_length: Math.max(34, page_height * visible_height
                                                       / Math.max(visible_height, content_height))
    readonly property real handle_raw_position: (scroll_area.contentY / scroll_range) * (page_height - handle_length)
    readonly property real handle_position: Math.min(Math.max(handle_raw_position, 0),
                                                     Math.max(0, page_height - handle_length))
    readonly property bool scroll_bar_shown: content_height > page_height + 2
    property real grab_offset: 0

    signal check_connection
    signal open_task_page(string title)
    signal show_page(int page_number)
    signal open_target(string target, int device)

    // The first check is asked for once the event loop runs, so the window's handler is in place even when the page
    // is made together with the window.
    function raise_visit_check() {
        // A page that was left before the loop came round asks for nothing.
        if (page.parent)
            page.check_connection()
    }

    function scroll_to_handle(pointer_y: real) {
        const r = Math.min(Math.max((pointer_y - page.grab_offset) / Math.max(1, page.page_height - page.handle_length),
                                    0), 1)
        scroll_area.contentY = r * page.scroll_range
    }

    Component.onCompleted: Qt.callLater(page.raise_visit_check)

    width: page_width
    height: page_height

    Rectangle {
        objectName: "status_background"
        width: page.page_width
        height: page.page_height
        radius: 6
        color: Themed.background(137.1, 0.028, 0.984, 1)
    }

    Flickable {
        id: scroll_area

        objectName: "status_scroll_area"
        width: Math.max(0, page.page_width - 14)
        height: page.page_height
        clip: true
        contentWidth: width
        contentHeight: content_stack.height + 24
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: content_stack

            objectName: "status_content"
            x: 20
            y: 16
            width: page.stack_width
            height: 108 + 14 + Math.max(left_column.height, right_column.height)

            Rectangle {
                id: banner

                objectName: "summary_banner"
                width: page.stack_width
                height: 108
                radius: 10
                border.width: 1
                border.color: Themed.background(136.8, 0.545, 0.82, 1)
                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        position: 0
                        color: Themed.background(140.7, 0.862, 0.541, 1)
                    }
                    GradientStop {
                        position: 1
                        color: Themed.background(140, 0.88, 0.361, 1)
                    }
                }

                Rectangle {
                    objectName: "status_mark"
                    x: 20
                    y: 20
                    width: 68
                    height: 68
                    radius: 34
                    color: Themed.background(133.3, 0.036, 0.98, 1)
                    border.width: 3
                    border.color: "#aaffffff"

                    PlainLabel {
                        objectName: "status_mark_glyph"
                        x: (68 - width) / 2
                        y: (68 - height) / 2
                        text: page.internet_status === "Connected" ? "✔" : "✖"
                        color: page.internet_status === "Connected" ? "#1d8a3e" : "#ea4335"
                        font.family: "QZX Symbols"
                        font.pixelSize: 34
                        font.weight: 700
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }

                PlainLabel {
                    objectName: "status_network_line"
                    x: 106
                    y: 22
                    text: page.network_name
                    color: "#ffffff"
                    font.pixelSize: 24
                    font.weight: 700
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                PlainLabel {
                    objectName: "status_summary_sentence"
                    x: 106
                    y: 56
                    width: Math.max(0, page.page_width - 560)
                    text: page.summary_sentence
                    color: Themed.text(136.4, 0.134, 0.969, 1)
                    font.pixelSize: 14
                    // Words stay whole where they fit; a word longer than the line is broken rather than spilling.
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Repeater {
                    model: page.summary_chips

                    SummaryChip {
                        required property var modelData

                        objectName: "summary_chip_" + index
                        page_width: page.page_width
                        label: modelData.label
                        colour: modelData.colour
                        value: modelData.value
                    }
                }
            }

            Column {
                id: left_column

                objectName: "status_left_column"
                y: 122
                width: page.column_width
                spacing: 5

                TileHeading {
                    objectName: "connection_heading"
                    width: page.column_width
                    text: "Connection"
                }

                Repeater {
                    model: page.connection_checks

                    ConnectionCheckRow {
                        required property var model

                        objectName: "connection_check_row_" + index
                        width: page.column_width
                        row: model
                        onOpen_task_page: title => page.open_task_page(title)
                    }
                }

                Item {
                    objectName: "check_again_row"
                    width: page.column_width
                    height: 24

                    LinkButton {
                        objectName: "check_again_link"
                        width: 92
                        text: "Check again"
                        onClicked: {
                            if (!page.connection_checking)
                                page.check_connection()
                        }
                    }

                    PlainLabel {
                        objectName: "check_status_text"
                        x: 104
                        width: Math.max(0, page.column_width - 104)
                        height: 24
                        text: page.connection_checking ? "Checking..." : page.connection_check_status
                        color: page.connection_checking ? Themed.text(146.2, 0.302, 0.416, 1) : "#1d8a3e"
                        font.pixelSize: 13
                        font.weight: 700
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }

                BusyBar {
                    objectName: "connection_busy_bar"
                    width: page.column_width
                    height: 4
                    busy: page.connection_checking
                }

                LinkButton {
                    objectName: "troubleshoot_internet_link"
                    width: page.column_width
                    text: "Troubleshoot the Internet connection"
                    onClicked: page.open_task_page("Net Troubleshooting")
                }

                LinkButton {
                    objectName: "troubleshoot_lan_link"
                    width: page.column_width
                    text: "Troubleshoot the home network (LAN)"
                    onClicked: page.open_task_page("LAN Troubleshooting")
                }

                PlainLabel {
                    objectName: "speed_heading"
                    width: page.column_width
                    height: 22
                    text: "Connection Speed"
                    color: Themed.text(140.4, 0.635, 0.29, 1)
                    font.pixelSize: 14
                    font.weight: 700
                    verticalAlignment: Text.AlignBottom
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Connection Speed"
                }

                PlainLabel {
                    objectName: "speed_text"
                    width: page.column_width
                    text: "Response time: " + page.response_time_text + "     Download speed: "
                          + page.download_speed_text
                    color: Themed.text(144.4, 0.356, 0.353, 1)
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                LinkButton {
                    objectName: "speed_test_link"
                    width: page.column_width
                    text: "Run a speed test now"
                    onClicked: page.open_task_page("Net Troubleshooting")
                }

                Item {
                    width: page.column_width
                    height: 10
                }

                TileHeading {
                    objectName: "devices_heading"
                    width: page.column_width
                    text: "Your Devices"
                }

                CheckBadge {
                    objectName: "devices_badge"
                    width: page.column_width
                    level: "ok"
                    text: page.devices_online + " online now"
                    action: page.trusted_summary
                    onClicked: page.show_page(6)
                }

                Loader {
                    objectName: "untrusted_notice_slot"
                    active: page.untrusted_count > 0
                    visible: active

                    sourceComponent: UntrustedDevicesNotice {
                        objectName: "untrusted_notice"
                        width: page.column_width
                        count: page.untrusted_count
                        onShow_page: number => page.show_page(number)
                    }
                }

                Loader {
                    objectName: "intruders_notice_slot"
                    active: page.intruder_count > 0
                    visible: active

                    sourceComponent: IntrudersNotice {
                        objectName: "intruders_notice"
                        width: page.column_width
                        count: page.intruder_count
                        onShow_page: number => page.show_page(number)
                    }
                }

                LinkButton {
                    objectName: "every_device_link"
                    width: page.column_width
                    text: "See every device, sorted by kind"
                    onClicked: page.show_page(6)
                }

                LinkButton {
                    objectName: "map_link"
                    width: page.column_width
                    text: "Show them on the map"
                    onClicked: page.show_page(1)
                }
            }

            Column {
                id: right_column

                objectName: "status_right_column"
                x: page.column_width + 28
                y: 122
                width: page.column_width
                spacing: 5

                TileHeading {
                    objectName: "alerts_heading"
                    width: page.column_width
                    text: "Health and Security Alerts"
                }

                Loader {
                    objectName: "firewall_notice_slot"
                    active: page.firewall_alert !== ""
                    visible: active

                    sourceComponent: FirewallNotice {
                        objectName: "firewall_notice"
                        width: page.column_width
                        alert: page.firewall_alert
                        onOpen_task_page: title => page.open_task_page(title)
                    }
                }

                Repeater {
                    model: page.alert_rows

                    AlertRow {
                        required property var model

                        objectName: "alert_row_" + index
                        width: page.column_width
                        row: model
                        onOpen_target: (target, device) => page.open_target(target, device)
                    }
                }

                Loader {
                    objectName: "no_problems_notice_slot"
                    active: page.attention_count === 0
                    visible: active

                    sourceComponent: NoProblemsNotice {
                        objectName: "no_problems_notice"
                        width: page.column_width
                    }
                }

                LinkButton {
                    objectName: "all_alerts_link"
                    width: page.column_width
                    text: "View all alerts (Total: " + page.attention_count + ")"
                    onClicked: page.open_task_page("Security & Alerts")
                }

                Item {
                    width: page.column_width
                    height: 10
                }

                TileHeading {
                    objectName: "activity_heading"
                    width: page.column_width
                    text: "Network Activity"
                }

                Repeater {
                    model: page.activity_rows

                    ActivityRow {
                        required property var model

                        objectName: "activity_row_" + index
                        width: page.column_width
                        label: model.label
                        value: String(model.number)
                    }
                }

                LinkButton {
                    objectName: "history_link"
                    width: page.column_width
                    text: "View network history"
                    onClicked: page.open_task_page("Network History")
                }

                Item {
                    width: page.column_width
                    height: 10
                }

                TileHeading {
                    objectName: "control_heading"
                    width: page.column_width
                    text: "Control and Monitor"
                }

                CheckBadge {
                    objectName: "link_badge"
                    width: page.column_width
                    level: page.linked_computer_count < 1 ? "info" : "ok"
                    text: page.linked_computer_count < 1
                          ? "Not shared with other computers yet"
                          : "Sharing this setup with " + page.linked_computer_count
                            + (page.linked_computer_count === 1 ? " other computer" : " other computers")
                    onClicked: page.show_page(5)
                }

                LinkButton {
                    objectName: "open_link_link"
                    width: page.column_width
                    text: "Open Link"
                    onClicked: page.show_page(5)
                }

                LinkButton {
                    objectName: "guide_link"
                    width: page.column_width
                    text: "Read the Guide's tips"
                    onClicked: page.show_page(4)
                }

                LinkButton {
                    objectName: "settings_link"
                    width: page.column_width
                    text: "Open Settings"
                    onClicked: page.open_task_page("Settings")
                }
            }
        }
    }

    Item {
        id: scroll_bar

        objectName: "status_scroll_bar"
        x: page.page_width - 11
        width: 11
        height: page.page_height
        visible: page.scroll_bar_shown

        Rectangle {
            objectName: "scroll_track"
            x: 3
            width: 5
            height: scroll_bar.height
            radius: 3
            color: "#20000000"
        }

        Rectangle {
            objectName: "scroll_handle"
            x: 1
            y: page.handle_position
            width: 9
            height: page.handle_length
            radius: 5
            border.width: 1
            border.color: "#a0ffffff"
            color: bar_area.pressed || bar_area.containsMouse ? "#4f8a68" : "#7fae92"
        }

        MouseArea {
            id: bar_area

            objectName: "scroll_click_area"
            width: 11
            height: scroll_bar.height
            hoverEnabled: true
            onPressed: mouse => {
                if (mouse.y >= page.handle_position && mouse.y <= page.handle_position + page.handle_length) {
                    page.grab_offset = mouse.y - page.handle_position
                } else {
                    page.grab_offset = page.handle_length * 0.5
                    page.scroll_to_handle(mouse.y)
                }
            }
            onPositionChanged: mouse => {
                if (pressed)
                    page.scroll_to_handle(mouse.y)
            }
        }
    }
}
