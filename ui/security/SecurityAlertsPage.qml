import QtQuick
import Zorvik
import Zorvik.Native

// The Security & Alerts page: the firewall warning and every alert as a card that leads where it is dealt with, or
// one reassuring sentence when nothing needs attention, and a way to the map. It only shows and raises requests.
// No "ComponentBehavior: Bound" (see NetTroubleshootingPage.qml): ids used inside delegates say so for qmllint.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property int alert_count: 0
    property RowListModel alert_rows: null
    property string firewall_alert_text: ""

    readonly property real body_width: Math.max(0, page.page_width - 48)
    readonly property real body_height: Math.max(0, page.page_height - 120)
    readonly property real list_height: Math.max(0, page.body_height - 48)
    readonly property real content_width: Math.max(0, page.body_width - 14)

    signal open_map_page
    signal open_settings_page
    signal open_tile_target(string target, int device)

    width: page.page_width
    height: page.page_height

    Item {
        objectName: "alerts_body"
        x: 24
        y: 104
        width: page.body_width
        height: page.body_height

        Loader {
            objectName: "alerts_empty_slot"
            width: page.body_width
            active: page.alert_count === 0
            visible: active

            sourceComponent: PlainLabel {
                objectName: "alerts_empty_note"
                width: page.body_width // qmllint disable unqualified
                text: "✔ Nothing needs your attention right now. You will see anything new here, and a count at the "
                      + "top of the window."
                color: Themed.text(140, 0.506, 0.302, 1)
                font.pixelSize: 14
                wrapMode: Text.WordWrap
            }
        }

        Flickable {
            id: alerts_list

            objectName: "alerts_list"
            width: page.content_width
            height: page.list_height
            clip: true
            contentWidth: page.content_width
            contentHeight: alerts_column.height
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: alerts_column

                width: page.content_width

                Loader {
                    objectName: "firewall_alert_slot"
                    width: page.content_width
                    active: page.firewall_alert_text !== ""
                    visible: active

                    sourceComponent: AlertCard {
                        objectName: "firewall_alert_card"
                        card_width: page.content_width // qmllint disable unqualified
                        slot_height: 58
                        sentence: page.firewall_alert_text // qmllint disable unqualified
                        onClicked: page.open_settings_page() // qmllint disable unqualified
                    }
                }

                Repeater {
                    model: page.alert_rows

                    AlertCard {
                        required property var model
                        required property int index

                        objectName: "alert_card_" + index
                        card_width: page.content_width // qmllint disable unqualified
                        slot_height: 52
                        sentence: model.text
                        onClicked: page.open_tile_target(model.alert_kind, model.row_index) // qmllint disable unqualified
                    }
                }
            }
        }

        PageScrollBar {
            objectName: "alerts_scroll_bar"
            x: page.body_width - 11
            height: page.list_height
            view: alerts_list
        }

        PushButton {
            objectName: "open_map_button"
            y: page.body_height - 40
            width: 170
            height: 34
            primary: false
            text: "Open the Map"
            onClicked: page.open_map_page()
        }
    }
}
