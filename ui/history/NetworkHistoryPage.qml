import QtQuick
import Zorvik
import Zorvik.Native

// The Network History page: one summary line, the two view chips and the chosen view. The view is the window's and
// the filter the task frame's, so both outlive the page; the page reports a choice and follows the value back.
// No "ComponentBehavior: Bound" (see NetTroubleshootingPage.qml): ids used inside delegates say so for qmllint.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property string history_view: "time"
    property string history_filter: "all"
    property RowListModel change_rows: null
    property string change_summary_text: ""
    property string history_empty_text: ""
    property RowListModel history_stats: null
    property RowListModel history_device_rows: null

    readonly property real body_width: Math.max(0, page.page_width - 48)
    readonly property var view_choices: [
        {
            id: "time",
            label: "By time"
        },
        {
            id: "device",
            label: "By device"
        }
    ]

    signal view_chosen(string view)
    signal filter_chosen(string filter)
    signal open_tile_target(string target, int device)

    width: page.page_width
    height: page.page_height

    Item {
        objectName: "history_body"
        x: 24
        y: 124
        width: page.body_width
        height: Math.max(0, page.page_height - 140)

        PlainLabel {
            objectName: "history_summary_line"
            width: page.body_width
            text: page.history_view === "time" ? page.change_summary_text : page.history_empty_text
            color: Themed.text(146.2, 0.302, 0.416, 1)
            font.pixelSize: 12
            wrapMode: Text.WordWrap
        }

        Repeater {
            model: page.view_choices

            HistoryChip {
                required property var modelData
                required property int index

                objectName: "view_chip_" + modelData.id
                x: 118 * index
                y: 28
                width: 110
                chip_id: modelData.id
                label: modelData.label
                selected: page.history_view === modelData.id // qmllint disable unqualified
                selected_fill: Themed.background(144.6, 0.783, 0.561, 1)
                onChosen: choice => page.view_chosen(choice) // qmllint disable unqualified
            }
        }

        Loader {
            objectName: "time_view_slot"
            y: 64
            active: page.history_view === "time"
            visible: active

            sourceComponent: HistoryTimeView {
                objectName: "history_time_view"
                // qmllint disable unqualified
                width: page.body_width
                height: Math.max(0, page.page_height - 204)
                page_width: page.page_width
                page_height: page.page_height
                history_filter: page.history_filter
                change_rows: page.change_rows
                onFilter_chosen: filter => page.filter_chosen(filter)
                onOpen_tile_target: (target, device) => page.open_tile_target(target, device)
                // qmllint enable unqualified
            }
        }

        Loader {
            objectName: "device_view_slot"
            y: 64
            active: page.history_view === "device"
            visible: active

            sourceComponent: HistoryDeviceView {
                objectName: "history_device_view"
                // qmllint disable unqualified
                width: page.body_width
                height: Math.max(0, page.page_height - 204)
                page_width: page.page_width
                page_height: page.page_height
                history_stats: page.history_stats
                history_device_rows: page.history_device_rows
                onOpen_tile_target: (target, device) => page.open_tile_target(target, device)
                // qmllint enable unqualified
            }
        }
    }
}
