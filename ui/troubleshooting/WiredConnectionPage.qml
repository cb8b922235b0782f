import QtQuick
import Zorvik
import Zorvik.Native

// The Wired Connection page: one card per wired port, or a plain notice when this computer has none, and a
// "Check again" button below. The check runs in the window's handler; the page only shows its rows.
// No "ComponentBehavior: Bound" (see NetTroubleshootingPage.qml): ids used inside delegates say so for qmllint.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property RowListModel wired_port_rows: null

    readonly property int port_count: page.wired_port_rows ? page.wired_port_rows.count : 0

    signal wired_check_requested

    width: page.page_width
    height: page.page_height

    Item {
        objectName: "wired_content"
        x: 24
        y: 110
        width: Math.max(0, page.page_width - 48)
        height: Math.max(0, page.page_height - 126)

        Loader {
            objectName: "no_port_notice_slot"
            active: page.port_count === 0
            visible: active

            sourceComponent: PlainLabel {
                objectName: "no_port_notice"
                width: Math.min(page.page_width - 48, 600) // qmllint disable unqualified
                text: "No Ethernet port was found on this computer. If it has one, it may be switched off or missing "
                      + "its driver."
                font.pixelSize: 14
                wrapMode: Text.WordWrap
                color: Themed.text(140, 0.506, 0.302, 1)
            }
        }

        Repeater {
            model: page.wired_port_rows

            WiredPortCard {
                required property var model

                objectName: "port_card_" + index
                width: Math.min(page.page_width - 48, 680) // qmllint disable unqualified
                title: model.advice_title
                advice: model.advice_text
                ok: model.advice_ok
                port_name: model.port_name
                speed: model.speed_text
                mode: model.duplex_text
                address: model.port_address
            }
        }

        PushButton {
            objectName: "wired_check_button"
            y: Math.max(page.port_count, 1) * 190 + 6
            width: 160
            text: "Check again"
            onClicked: page.wired_check_requested()
        }
    }
}
