import QtQuick
import Zorvik
import Zorvik.Native

// One group of the Devices page: a heading with the name and count, then the group's devices, each line as tall as
// its kind (a full pictured row or a compact line). Only the lines near the viewport exist; the section's height
// counts them all, so the page scrolls over the whole list.
Item {
    id: section

    property string group_name: ""
    property int group_count: 0
    property int group_position: -1
    property bool full_rows: false
    property real list_width: 0
    property real content_width: 0
    property RowListModel devices: null
    property RowListModel device_indexes: null
    property bool show_offline: false
    property real view_top: 0
    property real view_height: 0

    readonly property real heading_height: group_count >= 1 ? 46 : 0
    readonly property real line_height: full_rows ? 142 : 30

    signal open_device_details(int device)

    width: list_width
    height: heading_height + lines.listed_count * line_height

    DeviceSectionModel {
        id: lines

        devices: section.devices
        order: section.device_indexes
        group_position: section.group_position
        show_offline: section.show_offline
        row_height: section.line_height
        view_top: section.view_top - section.heading_height
        view_height: section.view_height
    }

    Item {
        objectName: "section_heading"
        width: section.list_width
        height: 46
        visible: section.group_count >= 1

        PlainLabel {
            objectName: "section_title"
            y: 8
            width: Math.max(0, section.list_width - 50)
            height: 28
            text: section.group_name
            color: PagePalette.heading_text
            font.pixelSize: section.full_rows ? 21 : 17
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        Rectangle {
            objectName: "section_count_badge"
            x: section.content_width - 90
            y: 12
            width: 36
            height: 20
            radius: 10
            color: Themed.background(139.2, 0.108, 0.91, 1)

            PlainLabel {
                objectName: "section_count"
                x: (36 - width) / 2
                y: (20 - height) / 2
                text: String(section.group_count)
                color: PagePalette.heading_text
                font.pixelSize: 12
                font.weight: 700
            }
        }

        Rectangle {
            objectName: "section_rule"
            y: 40
            width: section.list_width
            height: 2
            color: PagePalette.heading_rule
        }
    }

    Repeater {
        model: lines

        DeviceListEntry {
            required property var model

            y: section.heading_height + model.list_index * section.line_height // qmllint disable unqualified
            width: section.list_width // qmllint disable unqualified
            height: section.line_height // qmllint disable unqualified
            device: model
            device_index: model.device_index
            full_row: section.full_rows // qmllint disable unqualified
            content_width: section.content_width // qmllint disable unqualified
            onOpen_device_details: position => section.open_device_details(position) // qmllint disable unqualified
        }
    }
}
