import QtQuick
import Zorvik
import Zorvik.Native

// "By device": five counts, the column labels and one line per recorded device in the order the window gives.
// No "ComponentBehavior: Bound" (see NetTroubleshootingPage.qml): ids used inside delegates say so for qmllint.
Item {
    id: device_view

    property real page_width: 0
    property real page_height: 0
    property RowListModel history_stats: null
    property RowListModel history_device_rows: null

    readonly property real table_width: Math.max(0, device_view.page_width - 62)
    readonly property real list_height: Math.max(0, device_view.page_height - 330)
    readonly property var columns: [
        {
            text: "Device",
            x: 22
        },
        {
            text: "Address",
            x: 232
        },
        {
            text: "Last seen",
            x: 350
        },
        {
            text: "First seen",
            x: 460
        },
        {
            text: "Times back",
            x: 570
        },
        {
            text: "Time online",
            x: 660
        }
    ]

    signal open_tile_target(string target, int device)

    Repeater {
        model: device_view.history_stats

        HistoryCountTile {
            required property var model
            required property int index

            objectName: "count_tile_" + index
            x: 140 * index
            label: model.label
            value: String(model.number)
        }
    }

    Rectangle {
        objectName: "column_header"
        y: 62
        width: Math.max(0, device_view.page_width - 48)
        height: 22
        radius: 4
        color: Themed.background(138.9, 0.081, 0.925, 1)

        Repeater {
            model: device_view.columns

            PlainLabel {
                required property var modelData
                required property int index

                objectName: "column_label_" + index
                x: modelData.x
                y: (22 - height) / 2
                text: modelData.text
                color: Themed.text(151, 0.354, 0.322, 1)
                font.pixelSize: 11
                font.weight: 700
            }
        }
    }

    Flickable {
        id: device_table

        objectName: "device_table"
        x: 7
        y: 88
        width: device_view.table_width
        height: device_view.list_height
        clip: true
        contentWidth: device_view.table_width
        contentHeight: device_column.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: device_column

            width: device_view.table_width

            Repeater {
                model: device_view.history_device_rows

                HistoryDeviceLine {
                    required property var model
                    required property int index

                    objectName: "device_line_" + index
                    width: device_view.table_width // qmllint disable unqualified
                    position: index
                    name_text: model.name_text
                    address_text: model.address_text
                    last_seen_text: model.last_seen_text
                    first_seen_text: model.first_seen_text
                    joins: model.joins
                    online_total_text: model.online_total_text
                    device_index: model.device_index
                    is_online: model.is_online
                    onOpen_device: device => device_view.open_tile_target("device-here", device) // qmllint disable unqualified
                }
            }
        }
    }

    PageScrollBar {
        objectName: "device_scroll_bar"
        x: 7 + device_view.table_width + 3
        y: 88
        height: device_view.list_height
        view: device_table
    }

    PlainLabel {
        objectName: "device_explanation"
        y: device_view.page_height - 238
        width: Math.max(0, device_view.page_width - 48)
        text: "Times back: how often the device came back after being away. Time online: how long it was seen online "
              + "while this program was running. Click a device to open it."
        color: Themed.text(142.5, 0.151, 0.416, 1)
        font.pixelSize: 11
    }
}
