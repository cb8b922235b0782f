import QtQuick
import Zorvik
import Zorvik.Native

// The second step: how to connect the chosen kind, with the way to join where a cable is possible, the numbered
// steps and tips on the left and, on the right, the cable note or this computer's Wi-Fi network. Everything stays
// where it is however the heading wraps; the scrolling height follows the number of steps alone.
Item {
    id: step

    property real area_width: 0
    property real area_height: 0
    property bool add_by_cable: false
    property bool add_kind_cable_ok: false
    property string add_title_text: ""
    property RowListModel add_steps: null
    property RowListModel add_tips: null
    property string wifi_network_name: ""
    property string wifi_security_text: ""
    property string wifi_password_text: ""
    property string wifi_secret_message: ""
    property bool wifi_secret_busy: false
    property bool wifi_password_shown: false
    property string wifi_join_code: ""

    readonly property real view_width: Math.max(0, step.area_width - 14)
    readonly property real column_width: 0.58 * step.view_width
    readonly property real card_width: 0.42 * step.view_width - 24
    readonly property real visible_height: Math.max(0, step.area_height - 92)
    readonly property int step_count: step.add_steps ? step.add_steps.count : 0
    readonly property real content_height: Math.max(480, 64 * step.step_count + 300)
    readonly property var ways: [{"cable": false, "label": "Wi-Fi"}, {"cable": true, "label": "Network cable"}]

    signal way_picked(bool cable)
    signal wifi_password_show
    signal wifi_password_hide

    Flickable {
        id: scroll_area

        objectName: "connect_scroll_area"
        y: 44
        width: step.view_width
        height: step.visible_height
        clip: true
        contentWidth: step.view_width
        contentHeight: step.content_height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        PlainLabel {
            objectName: "guide_title"
            width: step.column_width
            text: step.add_title_text
            font.pixelSize: 15
            font.weight: 700
            wrapMode: Text.WordWrap
            color: Themed.text(144, 0.82, 0.239, 1)
        }

        Repeater {
            model: step.add_kind_cable_ok ? step.ways : []

            AddDeviceWayButton {
                required property var modelData
                required property int index

                objectName: "way_button_" + index
                x: 142 * index
                y: 34
                label: modelData.label
                chosen: modelData.cable === step.add_by_cable // qmllint disable unqualified
                onPicked: step.way_picked(modelData.cable) // qmllint disable unqualified
            }
        }

        Column {
            objectName: "guide_column"
            y: step.add_kind_cable_ok ? 92 : 44
            width: step.column_width
            spacing: 10

            Repeater {
                model: step.add_steps

                AddDeviceStepRow {
                    required property var model
                    required property int index

                    objectName: "guide_step_" + index
                    width: step.column_width // qmllint disable unqualified
                    number: index + 1
                    text: model.text
                }
            }

            Item {
                width: 1
                height: 4
            }

            Rectangle {
                objectName: "tips_box"
                width: step.column_width
                height: tips_column.height + 28
                radius: 8
                color: Themed.background(208.2, 0.068, 0.984, 1)
                border.width: 1
                border.color: Themed.background(208.4, 0.235, 0.918, 1)

                Column {
                    id: tips_column

                    x: 14
                    y: 14
                    width: Math.max(0, step.column_width - 28)
                    spacing: 6

                    PlainLabel {
                        objectName: "tips_title"
                        text: "Good to know"
                        font.pixelSize: 13
                        font.weight: 700
                        color: "#1f4f7a"
                    }

                    Repeater {
                        model: step.add_tips

                        PlainLabel {
                            required property var model
                            required property int index

                            objectName: "guide_tip_" + index
                            width: tips_column.width // qmllint disable unqualified
                            text: "•  " + model.text
                            font.pixelSize: 13
                            wrapMode: Text.WordWrap
                            color: "#24415c"
                        }
                    }
                }
            }
        }

        Rectangle {
            id: card

            objectName: "connect_card"
            x: step.column_width + 24
            width: step.card_width
            height: step.add_by_cable ? 150 : 400
            radius: 10
            color: Themed.background(140, 0.036, 0.98, 1)
            border.width: 1
            border.color: Themed.background(139.5, 0.204, 0.827, 1)

            Loader {
                objectName: "cable_note_slot"
                x: 16
                y: 14
                width: Math.max(0, card.width - 32)
                active: step.add_by_cable
                visible: active

                sourceComponent: PlainLabel {
                    objectName: "cable_note"
                    text: "Use the network cable that came with the device, or any ordinary network (Ethernet) cable. It does not need a password."
                    font.pixelSize: 13
                    wrapMode: Text.WordWrap
                    color: Themed.text(140, 0.506, 0.302, 1)
                }
            }

            Loader {
                objectName: "wifi_panel_slot"
                width: card.width
                height: 400
                active: !step.add_by_cable
                visible: active

                sourceComponent: AddDeviceWifiPanel {
                    objectName: "wifi_panel"
                    // qmllint disable unqualified
                    card_width: card.width
                    wifi_network_name: step.wifi_network_name
                    wifi_security_text: step.wifi_security_text
                    wifi_password_text: step.wifi_password_text
                    wifi_secret_message: step.wifi_secret_message
                    wifi_secret_busy: step.wifi_secret_busy
                    wifi_password_shown: step.wifi_password_shown
                    wifi_join_code: step.wifi_join_code
                    onWifi_password_show: step.wifi_password_show()
                    onWifi_password_hide: step.wifi_password_hide()
                    // qmllint enable unqualified
                }
            }
        }
    }

    PageScrollBar {
        objectName: "connect_scroll_bar"
        x: step.area_width - 11
        y: 44
        height: step.visible_height
        view: scroll_area
    }
}
