import QtQuick
import Zorvik
import Zorvik.Native

// The Net Troubleshooting page: the last Internet test in three cards and the diagnostic tools in a fourth. It keeps
// no state of its own beyond its scroll position: every text follows an input, every action raises a signal.
// No "ComponentBehavior: Bound": Qt 6.4's Loader cannot make a bound component (see MainWindow.qml), so qmllint reads
// ids used inside delegates and slot components as unqualified: those lines say so.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property bool internet_check_busy: false
    property string internet_state: "untested"
    property string internet_verdict: ""
    property string internet_provider: ""
    property string public_address: ""
    property string isp_gateway: ""
    property string dns_used: ""
    property RowListModel dns_server_rows: null
    property string response_time_text: "-"
    property string download_speed_text: "-"
    property bool tool_busy: false
    property string tool_command_text: ""
    property string tool_output: ""
    // The tools field's text; the host keeps it while the page is closed.
    property string net_tool_target: ""

    readonly property real visible_height: page.page_height - 130
    readonly property real card_width: Math.min(page.page_width - 62, 780)
    readonly property real text_width: Math.min(page.card_width - 24, 720)
    // The name-server card always keeps room for one row.
    readonly property int server_rows: Math.max(1, page.dns_server_rows ? page.dns_server_rows.count : 0)
    readonly property real shift: 26 * page.server_rows
    readonly property string state_word: {
        switch (page.internet_state) {
        case "good":
            return "Working"
        case "slow":
            return "Slow"
        case "nonames":
            return "Names not found"
        case "none":
            return "Not working"
        case "testing":
            return "Testing..."
        }
        return "Not tested yet"
    }
    readonly property var stat_items: [
        { label: "Internet", value: page.state_word },
        { label: "Response time", value: page.response_time_text },
        { label: "Download speed", value: page.download_speed_text }
    ]
    readonly property var connection_items: [
        { label: "Internet provider", value: page.shown_fact(page.internet_provider) },
        { label: "Public address", value: page.shown_fact(page.public_address) },
        { label: "ISP gateway", value: page.shown_fact(page.isp_gateway) },
        { label: "DNS actually used", value: page.shown_fact(page.dns_used) }
    ]
    readonly property var tool_items: [
        { key: "ping", label: "Ping" },
        { key: "trace", label: "Traceroute" },
        { key: "lookup", label: "DNS lookup" },
        { key: "route", label: "My routes" }
    ]

    signal internet_test_requested
    signal tool_requested(string tool, string target)

    // A fact not learned yet reads as being looked up while a test runs.
    function shown_fact(text: string): string {
        if (text !== "")
            return text
        return page.internet_check_busy ? "Looking it up..." : "-"
    }

    width: page.page_width
    height: page.page_height

    Flickable {
        id: scroll_area

        objectName: "net_scroll_area"
        x: 24
        y: 110
        width: Math.max(0, page.page_width - 62)
        height: Math.max(0, page.visible_height)
        clip: true
        contentWidth: width
        contentHeight: 884 + page.shift
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Rectangle {
            objectName: "test_card"
            width: page.card_width
            height: 196
            radius: 10
            color: Themed.background(214.7, 0.076, 0.976, 1)
            border.width: 1
            border.color: Themed.background(216, 0.196, 0.902, 1)
        }

        Item {
            objectName: "stat_holder"
            x: 12
            y: 12

            Repeater {
                model: page.stat_items

                NetStatCard {
                    required property var modelData

                    objectName: "stat_card_" + index
                    page_width: page.page_width // qmllint disable unqualified
                    label: modelData.label
                    value: modelData.value
                }
            }
        }

        PushButton {
            objectName: "test_button"
            x: 12
            y: 96
            width: 160
            text: page.internet_check_busy ? "Testing..." : "Test again"
            enabled: !page.internet_check_busy
            onClicked: page.internet_test_requested()
        }

        Loader {
            objectName: "test_message_slot"
            x: 12
            y: 146
            active: page.internet_verdict !== ""
            visible: active

            sourceComponent: NetTestMessage {
                objectName: "test_message"
                page_width: page.page_width // qmllint disable unqualified
                text: page.internet_verdict // qmllint disable unqualified
            }
        }

        Rectangle {
            objectName: "connection_card"
            y: 210
            width: page.card_width
            height: 150
            radius: 10
            color: Themed.background(137.1, 0.058, 0.949, 1)
            border.width: 1
            border.color: Themed.background(140, 0.166, 0.851, 1)
        }

        PlainLabel {
            objectName: "connection_heading"
            x: 12
            y: 222
            text: "Your Internet connection"
            font.pixelSize: 13
            font.weight: 700
            color: Themed.text(137, 0.88, 0.361, 1)
        }

        Item {
            objectName: "connection_rows"
            x: 12
            y: 246

            Repeater {
                model: page.connection_items

                NetInfoRow {
                    required property var modelData

                    objectName: "connection_row_" + index
                    page_width: page.page_width // qmllint disable unqualified
                    label: modelData.label
                    value: modelData.value
                }
            }
        }

        Rectangle {
            objectName: "servers_card"
            y: 374
            width: page.card_width
            height: 102 + page.shift
            radius: 10
            color: Themed.background(40.6, 0.124, 0.984, 1)
            border.width: 1
            border.color: Themed.background(42.4, 0.347, 0.925, 1)
        }

        PlainLabel {
            objectName: "servers_heading"
            x: 12
            y: 386
            text: "Name servers (DNS), which turn website names into addresses"
            font.pixelSize: 13
            font.weight: 700
            color: "#7a4b00"
        }

        Loader {
            objectName: "servers_placeholder_slot"
            x: 12
            y: 410
            active: !page.dns_server_rows || page.dns_server_rows.count === 0
            visible: active

            sourceComponent: NetServersPlaceholder {
                objectName: "servers_placeholder"
                testing: page.internet_check_busy // qmllint disable unqualified
            }
        }

        Item {
            objectName: "server_rows"
            x: 12
            y: 410

            Repeater {
                model: page.dns_server_rows

                NetServerRow {
                    required property var model

                    objectName: "server_row_" + index
                    page_width: page.page_width // qmllint disable unqualified
                    label: model.address_text
                    value: model.description
                }
            }
        }

        PlainLabel {
            objectName: "servers_explanation"
            x: 12
            y: 424 + page.shift
            width: page.text_width
            text: "The ISP gateway is the first machine past your router, found by following the path out. "
                  + "\"DNS actually used\" is the server that really asked for a name on your behalf (your router "
                  + "forwards to your provider's own servers, which only the router's own page lists)."
            font.pixelSize: 11
            wrapMode: Text.WordWrap
            color: Themed.text(142.5, 0.151, 0.416, 1)
        }

        Rectangle {
            objectName: "tools_card"
            y: 490 + page.shift
            width: page.card_width
            height: 370
            radius: 10
            color: Themed.background(256, 0.061, 0.969, 1)
            border.width: 1
            border.color: Themed.background(255, 0.155, 0.91, 1)
        }

        PlainLabel {
            objectName: "tools_heading"
            x: 12
            y: 502 + page.shift
            text: "Tools"
            font.pixelSize: 13
            font.weight: 700
            color: "#3d2f6b"
        }

        Rectangle {
            objectName: "tool_field_box"
            x: 12
            y: 526 + page.shift
            width: 260
            height: 32
            radius: 4
            color: "#ffffff"
            border.width: 1
            border.color: Themed.background(253, 0.28, 0.839, 1)

            TextBox {
                id: target_field

                objectName: "tool_field"
                x: 10
                width: 240
                height: 32
                text: page.net_tool_target
                font.pixelSize: 14
                color: "#10264d"
                vertical_alignment: TextInput.AlignVCenter
                Accessible.role: Accessible.EditableText
                Accessible.name: "Address or website name"
                onChanged: page.net_tool_target = target_field.text
                onAccepted: page.tool_requested("ping", page.net_tool_target)
            }

            // An edit stores into the box's own text; this keeps a new target from the host reaching it too.
            Binding {
                target: target_field
                property: "text"
                value: page.net_tool_target
            }
        }

        Item {
            objectName: "tool_buttons"
            x: 12
            y: 526 + page.shift

            Repeater {
                model: page.tool_items

                NetToolButton {
                    required property var modelData

                    objectName: "tool_button_" + modelData.key
                    key: modelData.key
                    text: modelData.label
                    enabled: !page.tool_busy // qmllint disable unqualified
                    onClicked: page.tool_requested(modelData.key, page.net_tool_target) // qmllint disable unqualified
                }
            }
        }

        PlainLabel {
            objectName: "tool_command_line"
            x: 12
            y: 566 + page.shift
            width: page.text_width
            text: page.tool_command_text === ""
                  ? "Type an address or website name, then pick a tool. The command it runs is shown here."
                  : "Command: " + page.tool_command_text
            font.pixelSize: 12
            wrapMode: Text.Wrap
            color: Themed.text(142.2, 0.3, 0.353, 1)
        }

        Rectangle {
            objectName: "tool_output_box"
            x: 12
            y: 590 + page.shift
            width: page.text_width
            height: 260
            radius: 4
            color: Themed.background(135, 0.016, 0.973, 1)
            border.width: 1
            border.color: Themed.background(255, 0.155, 0.91, 1)

            Flickable {
                id: output_area

                objectName: "tool_output_area"
                x: 1
                y: 1
                width: Math.max(0, parent.width - 2)
                height: 258
                clip: true
                contentWidth: width
                contentHeight: output_text.height + 16
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds

                PlainLabel {
                    id: output_text

                    objectName: "tool_output_text"
                    x: 7
                    y: 7
                    width: Math.max(0, page.text_width - 16)
                    text: page.tool_busy ? "Running..." : page.tool_output
                    font.family: "monospace"
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                    color: Themed.text(144, 0.82, 0.239, 1)
                }
            }
        }
    }

    PageScrollBar {
        objectName: "net_scroll_bar"
        x: page.page_width - 35
        y: 110
        height: Math.max(0, page.visible_height)
        view: scroll_area
    }
}
