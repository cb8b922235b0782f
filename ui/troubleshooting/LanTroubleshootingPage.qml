import QtQuick
import Zorvik
import Zorvik.Native

// The LAN Troubleshooting page: the LAN check's summary, a busy bar, its findings in a scrolling list, "Check again"
// and the closing line. It only binds: the check and its texts come from inputs, its one action is a signal.
// No "ComponentBehavior: Bound" (see NetTroubleshootingPage.qml): ids used inside delegates say so for qmllint.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property bool lan_check_busy: false
    property RowListModel lan_check_list: null
    property string lan_check_text: ""
    property string lan_check_done_text: ""

    readonly property real visible_height: Math.max(0, page.page_height - 204)
    readonly property real list_width: Math.max(page.page_width - 62, 0)

    signal lan_check_requested

    width: page.page_width
    height: page.page_height

    Item {
        objectName: "lan_content"
        x: 24
        y: 100
        width: Math.max(0, page.page_width - 48)
        height: Math.max(0, page.page_height - 116)

        PlainLabel {
            objectName: "lan_summary"
            width: Math.max(0, page.page_width - 48)
            text: page.lan_check_busy ? "Checking your network..." : page.lan_check_done_text
            font.pixelSize: 16
            font.weight: 700
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Themed.text(144, 0.82, 0.239, 1)
        }

        BusyBar {
            objectName: "lan_busy_bar"
            y: 28
            width: Math.max(0, page.page_width - 48)
            height: 4
            busy: page.lan_check_busy
        }

        Flickable {
            id: list_area

            objectName: "lan_list"
            y: 38
            width: page.list_width
            height: page.visible_height
            opacity: page.lan_check_busy ? 0.4 : 1
            clip: true
            contentWidth: page.list_width
            contentHeight: 62 * (page.lan_check_list ? page.lan_check_list.count : 0)
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds

            Repeater {
                model: page.lan_check_list

                LanCheckRow {
                    required property var model

                    objectName: "lan_row_" + index
                    y: 62 * index
                    width: page.list_width // qmllint disable unqualified
                    title: model.title_text
                    detail: model.detail_text
                    ok: model.is_ok
                }
            }
        }

        PageScrollBar {
            objectName: "lan_scroll_bar"
            x: page.page_width - 59
            y: 38
            height: page.visible_height
            view: list_area
        }

        PushButton {
            objectName: "lan_check_button"
            y: page.page_height - 156
            width: 160
            text: page.lan_check_busy ? "Checking..." : "Check again"
            enabled: !page.lan_check_busy
            onClicked: page.lan_check_requested()
        }

        PlainLabel {
            objectName: "lan_result_line"
            x: 174
            y: page.page_height - 156
            width: Math.max(0, page.page_width - 222)
            height: 32
            text: page.lan_check_busy ? "Working on it. This takes a moment." : page.lan_check_text
            font.pixelSize: 13
            font.weight: 700
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            color: page.lan_check_busy ? Themed.text(146.2, 0.302, 0.416, 1) : Themed.text(141, 0.726, 0.416, 1)
        }
    }
}
