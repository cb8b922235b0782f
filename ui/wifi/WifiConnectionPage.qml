import QtQuick
import Zorvik
import Zorvik.Native

// The Wi-Fi Connection page: the Wi-Fi card's line, "Scan again" with the message line, a busy bar and the networks
// in reach as cards in a scrolling list. It keeps only its scroll position: the list, the open password form and the
// typed password are inputs, and the form's writes leave as changes of `wifi_selected` and `wifi_join_password`.
// No "ComponentBehavior: Bound" (see NetTroubleshootingPage.qml): ids used inside delegates say so for qmllint.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property bool wifi_busy: false
    property bool wifi_list_failed: false
    property string wifi_card_text: ""
    property string wifi_message: ""
    property RowListModel wifi_networks: null
    // Two-way with the window: the row whose password form is open (-1 none) and the text typed in it.
    property int wifi_selected: -1
    property string wifi_join_password: ""

    readonly property real list_width: Math.max(0, page.page_width - 62)
    readonly property real list_height: Math.max(0, page.page_height - 196)

    signal wifi_list_requested
    signal wifi_join(int network, string password)

    width: page.page_width
    height: page.page_height

    Item {
        objectName: "wifi_content"
        x: 24
        y: 100
        width: Math.max(0, page.page_width - 48)
        height: Math.max(0, page.page_height - 116)

        PlainLabel {
            objectName: "wifi_heading"
            width: Math.max(0, page.page_width - 48)
            text: page.wifi_card_text !== "" ? page.wifi_card_text : "Wireless networks this computer can see."
            font.pixelSize: 15
            font.weight: 700
            wrapMode: Text.WordWrap
            color: Themed.text(144, 0.82, 0.239, 1)
        }

        PushButton {
            objectName: "wifi_scan_button"
            y: 30
            width: 140
            text: page.wifi_busy ? "Working..." : "Scan again"
            enabled: !page.wifi_busy
            onClicked: page.wifi_list_requested()
        }

        PlainLabel {
            objectName: "wifi_message_line"
            x: 152
            y: 30
            width: Math.max(0, page.page_width - 200)
            height: 32
            text: page.wifi_busy && page.wifi_message === "" ? "Looking for networks..." : page.wifi_message
            font.pixelSize: 13
            font.weight: 700
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
            color: page.wifi_list_failed ? "#b3261e" : Themed.text(141, 0.726, 0.416, 1)
        }

        BusyBar {
            objectName: "wifi_busy_bar"
            y: 68
            width: Math.max(0, page.page_width - 48)
            height: 4
            busy: page.wifi_busy
        }

        Flickable {
            id: list_area

            objectName: "wifi_list"
            y: 80
            width: page.list_width
            height: page.list_height
            clip: true
            contentWidth: page.list_width
            contentHeight: card_column.height + 8
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: card_column

                width: page.list_width

                Repeater {
                    model: page.wifi_networks

                    WifiNetworkCard {
                        required property var model

                        objectName: "wifi_card_" + index
                        width: page.list_width // qmllint disable unqualified
                        network_name: model.network_name
                        security_text: model.security_text
                        secured: model.secured
                        signal_word: model.signal_word
                        signal_bars: model.signal_bars
                        signal_percent: model.signal_percent
                        band_text: model.band_text
                        channel_text: model.channel_text
                        rate_text: model.rate_text
                        is_connected: model.is_connected
                        is_known: model.is_known
                        // qmllint disable unqualified
                        form_open: page.wifi_selected === index
                        busy: page.wifi_busy
                        join_password: page.wifi_join_password
                        onForm_opened: {
                            page.wifi_join_password = ""
                            page.wifi_selected = index
                        }
                        onForm_cancelled: {
                            page.wifi_selected = -1
                            page.wifi_join_password = ""
                        }
                        onPassword_edited: text => page.wifi_join_password = text
                        onJoin_requested: password => page.wifi_join(index, password)
                        // qmllint enable unqualified
                    }
                }
            }
        }

        PageScrollBar {
            objectName: "wifi_scroll_bar"
            x: page.page_width - 59
            y: 80
            height: page.list_height
            view: list_area
        }
    }
}
