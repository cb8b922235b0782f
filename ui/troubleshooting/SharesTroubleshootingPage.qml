import QtQuick
import Zorvik
import Zorvik.Native

// The Shares Troubleshooting page: the sharing check's summary, a busy bar, "Check again" with the ways to the two
// sharing pages, and one row per finding, in one scrolling column. It only binds: the check and its texts come
// from inputs, its actions are signals.
// No "ComponentBehavior: Bound" (see NetTroubleshootingPage.qml): ids used inside delegates say so for qmllint.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property bool sharing_check_busy: false
    property RowListModel sharing_check_list: null
    property string sharing_check_text: ""

    readonly property real column_width: Math.max(0, page.page_width - 62)
    readonly property real visible_height: Math.max(0, page.page_height - 132)

    signal sharing_check_requested
    signal task_page_requested(string title)

    width: page.page_width
    height: page.page_height

    Flickable {
        id: scroll_area

        objectName: "sharing_check_scroll_area"
        x: 24
        y: 116
        width: page.column_width
        height: page.visible_height
        clip: true
        contentWidth: page.column_width
        contentHeight: check_column.height + 24
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: check_column

            objectName: "sharing_check_column"
            width: page.column_width
            spacing: 8

            PlainLabel {
                objectName: "sharing_check_heading"
                width: page.column_width
                text: page.sharing_check_busy ? "Checking sharing..." : page.sharing_check_text
                font.pixelSize: 17
                font.weight: 700
                wrapMode: Text.WordWrap
                color: Themed.text(144, 0.82, 0.239, 1)
            }

            BusyBar {
                objectName: "sharing_check_busy_bar"
                width: page.column_width
                height: 4
                busy: page.sharing_check_busy
            }

            Item {
                objectName: "sharing_check_buttons"
                width: page.column_width
                height: 36

                PushButton {
                    objectName: "sharing_check_button"
                    width: 150
                    height: 34
                    text: page.sharing_check_busy ? "Checking..." : "Check again"
                    enabled: !page.sharing_check_busy
                    onClicked: page.sharing_check_requested()
                }

                PushButton {
                    objectName: "go_share_folder_button"
                    x: 160
                    width: 170
                    height: 34
                    text: "Go to Share a Folder"
                    primary: false
                    onClicked: page.task_page_requested("Share a Folder")
                }

                PushButton {
                    objectName: "go_share_printer_button"
                    x: 340
                    width: 170
                    height: 34
                    text: "Go to Share a Printer"
                    primary: false
                    onClicked: page.task_page_requested("Share a Printer")
                }
            }

            Repeater {
                model: page.sharing_check_list

                ShareCheckRow {
                    required property var model
                    required property int index

                    objectName: "sharing_check_row_" + index
                    width: page.column_width // qmllint disable unqualified
                    title: model.title_text
                    detail: model.detail_text
                    failed: model.is_serious
                    ok: model.is_ok
                    busy: page.sharing_check_busy // qmllint disable unqualified
                }
            }
        }
    }

    PageScrollBar {
        objectName: "sharing_check_scroll_bar"
        x: page.page_width - 35
        y: 116
        height: page.visible_height
        view: scroll_area
    }
}
