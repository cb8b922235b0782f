import QtQuick
import Zorvik
import Zorvik.Native

// The Status page: the network's health in a summary banner and two columns of tiles. It only binds: every input is
// a main-window property, every output a callback the window answers. It exists only while shown, so its scroll
// position and rows are dropped on every page switch.
// No "ComponentBehavior: Bound": Qt 6.4's Loader cannot make a bound component (see MainWindow.qml), so qmllint reads
// ids used inside delegates and slot components as unqualified: those lines say so.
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
        { label: "devices online", value: page.devices_online, colour: PagePalette.chip_good },
        {
            label: "alerts",
            value: page.attention_count,
            colour: page.attention_count === 0 ? PagePalette.chip_good : PagePalette.chip_warn
        },
        {
            label: "not trusted",
            value: page.intruder_count + page.untrusted_count,
            colour: page.intruder_count > 0 ? PagePalette.chip_bad
                  : page.untrusted_count > 0 ? PagePalette.chip_warn : PagePalette.chip_good
        }
    ]
    readonly property string summary_sentence: internet_status + ". "
        + (attention_count === 0 ? "Nothing needs your attention."
                                 : attention_count + (attention_count === 1 ? " thing needs your attention."
                                                                            : " things need your attention."))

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

    // Qt 6.4's linter knows Qt.callLater only as a value, not as the method it is.
    Component.onCompleted: Qt.callLater(page.raise_visit_check) // qmllint disable type

    width: page_width
    height: page_height

    Rectangle {
        objectName: "status_background"
        width: page.page_width
        height: page.page_height
        radius: 6
        color: PagePalette.page_background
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
                border.color: PagePalette.banner_border
                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        position: 0
                        color: PagePalette.banner_start
                    }
                    GradientStop {
                        position: 1
                        color: PagePalette.banner_end
                    }
                }

                Rectangle {
                    objectName: "status_mark"
                    x: 20
                    y: 20
                    width: 68
                    height: 68
                    radius: 34
                    color: PagePalette.status_mark_fill
                    border.width: 3
                    border.color: PagePalette.status_mark_ring

                    PlainLabel {
                        objectName: "status_mark_glyph"
                        x: (68 - width) / 2
                        y: (68 - height) / 2
                        text: page.internet_status === "Connected" ? "✔" : "✖"
                        color: page.internet_status === "Connected" ? PagePalette.status_mark_connected
                                                                     : PagePalette.status_mark_disconnected
                        font.family: "QZX Symbols"
                        font.pixelSize: 34
                        font.weight: 700
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }

                PlainLabel {
                    objectName: "status_network_line"
                    x: 106
                    y: 22
                    text: page.network_name
                    color: PagePalette.banner_title
                    font.pixelSize: 24
                    font.weight: 700
                }

                PlainLabel {
                    objectName: "status_summary_sentence"
                    x: 106
                    y: 56
                    width: Math.max(0, page.page_width - 560)
                    text: page.summary_sentence
                    color: PagePalette.banner_sentence
                    font.pixelSize: 14
                    // Words stay whole where they fit; a word longer than the line is broken rather than spilling.
                    wrapMode: Text.Wrap
                }

                Repeater {
                    model: page.summary_chips

                    SummaryChip {
                        required property var modelData

                        objectName: "summary_chip_" + index
                        page_width: page.page_width // qmllint disable unqualified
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
                        width: page.column_width // qmllint disable unqualified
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
                        color: page.connection_checking ? PagePalette.busy_text : PagePalette.done_text
                        font.pixelSize: 13
                        font.weight: 700
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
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
                    color: PagePalette.heading_text
                    font.pixelSize: 14
                    font.weight: 700
                    verticalAlignment: Text.AlignBottom
                }

                PlainLabel {
                    objectName: "speed_text"
                    width: page.column_width
                    text: "Response time: " + page.response_time_text + "     Download speed: "
                          + page.download_speed_text
                    color: PagePalette.body_text
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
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
                    onClicked: page.show_page(Page.Devices)
                }

                Loader {
                    objectName: "untrusted_notice_slot"
                    active: page.untrusted_count > 0
                    visible: active

                    sourceComponent: UntrustedDevicesNotice {
                        objectName: "untrusted_notice"
                        width: page.column_width // qmllint disable unqualified
                        count: page.untrusted_count // qmllint disable unqualified
                        onShow_page: number => page.show_page(number)
                    }
                }

                Loader {
                    objectName: "intruders_notice_slot"
                    active: page.intruder_count > 0
                    visible: active

                    sourceComponent: IntrudersNotice {
                        objectName: "intruders_notice"
                        width: page.column_width // qmllint disable unqualified
                        count: page.intruder_count // qmllint disable unqualified
                        onShow_page: number => page.show_page(number)
                    }
                }

                LinkButton {
                    objectName: "every_device_link"
                    width: page.column_width
                    text: "See every device, sorted by kind"
                    onClicked: page.show_page(Page.Devices)
                }

                LinkButton {
                    objectName: "map_link"
                    width: page.column_width
                    text: "Show them on the map"
                    onClicked: page.show_page(Page.Map)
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
                        width: page.column_width // qmllint disable unqualified
                        alert: page.firewall_alert // qmllint disable unqualified
                        onOpen_task_page: title => page.open_task_page(title)
                    }
                }

                Repeater {
                    model: page.alert_rows

                    AlertRow {
                        required property var model

                        objectName: "alert_row_" + index
                        width: page.column_width // qmllint disable unqualified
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
                        width: page.column_width // qmllint disable unqualified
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
                        width: page.column_width // qmllint disable unqualified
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
                    onClicked: page.show_page(Page.Link)
                }

                LinkButton {
                    objectName: "open_link_link"
                    width: page.column_width
                    text: "Open Link"
                    onClicked: page.show_page(Page.Link)
                }

                LinkButton {
                    objectName: "guide_link"
                    width: page.column_width
                    text: "Read the Guide's tips"
                    onClicked: page.show_page(Page.Guide)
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

    PageScrollBar {
        objectName: "status_scroll_bar"
        x: page.page_width - 11
        height: page.page_height
        view: scroll_area
    }
}
