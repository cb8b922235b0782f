import QtQuick
import Zorvik
import Zorvik.Native

// "By time": the five filter chips over the list of history events, newest first. Filtering only folds lines to
// no height; the list itself is never rebuilt here.
// No "ComponentBehavior: Bound" (see NetTroubleshootingPage.qml): ids used inside delegates say so for qmllint.
Item {
    id: time_view

    property real page_width: 0
    property real page_height: 0
    property string history_filter: "all"
    property RowListModel change_rows: null

    readonly property real list_width: Math.max(0, time_view.page_width - 62)
    readonly property real list_height: Math.max(0, time_view.page_height - 242)
    readonly property var filter_choices: [
        {
            id: "all",
            label: "Everything"
        },
        {
            id: "new",
            label: "New devices"
        },
        {
            id: "joined",
            label: "Joined"
        },
        {
            id: "left",
            label: "Left"
        },
        {
            id: "alerts",
            label: "Security & Alerts"
        }
    ]

    signal filter_chosen(string filter)
    signal open_tile_target(string target, int device)

    Repeater {
        model: time_view.filter_choices

        HistoryChip {
            required property var modelData
            required property int index

            objectName: "filter_chip_" + modelData.id
            x: 118 * index
            width: modelData.id === "alerts" ? 150 : 110
            chip_id: modelData.id
            label: modelData.label
            selected: time_view.history_filter === modelData.id // qmllint disable unqualified
            selected_fill: Themed.background(135.9, 0.72, 0.659, 1)
            onChosen: choice => time_view.filter_chosen(choice) // qmllint disable unqualified
        }
    }

    Flickable {
        id: event_list

        objectName: "event_list"
        y: 38
        width: time_view.list_width
        height: time_view.list_height
        clip: true
        contentWidth: time_view.list_width
        contentHeight: event_column.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: event_column

            width: time_view.list_width

            Repeater {
                model: time_view.change_rows

                HistoryEventLine {
                    required property var model
                    required property int index

                    objectName: "event_line_" + index
                    line_width: time_view.list_width // qmllint disable unqualified
                    position: index
                    filter: time_view.history_filter // qmllint disable unqualified
                    kind_word: model.kind_word
                    change_text: model.change_text
                    when_text: model.when_text
                    device_index: model.device_index
                    needs_attention: model.needs_attention
                    not_trusted: model.not_trusted
                    onOpen_device: device => time_view.open_tile_target("device-here", device) // qmllint disable unqualified
                }
            }
        }
    }

    PageScrollBar {
        objectName: "event_scroll_bar"
        x: time_view.page_width - 59
        y: 38
        height: time_view.list_height
        view: event_list
    }
}
