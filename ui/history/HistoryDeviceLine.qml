import QtQuick
import Zorvik

// One device of the "By device" table, 26 px high on alternating stripes; a listed device opens its details.
Item {
    id: line

    property int position: 0
    property string name_text: ""
    property string address_text: ""
    property string last_seen_text: ""
    property string first_seen_text: ""
    property int joins: 0
    property string online_total_text: ""
    property int device_index: -1
    property bool is_online: false

    readonly property color cell_colour: Themed.text(151, 0.354, 0.322, 1)

    signal open_device(int device)

    height: 26

    Rectangle {
        objectName: "device_line_background"
        width: line.width
        height: 26
        color: line.position % 2 === 0 ? Themed.background(140, 0.036, 0.969, 1)
                                        : Themed.background(137.1, 0.028, 0.984, 1)
    }

    Rectangle {
        objectName: "online_dot"
        x: 6
        y: 9
        width: 9
        height: 9
        radius: 5
        color: line.is_online ? "#2fb055" : Themed.background(145.7, 0.083, 0.659, 1)
    }

    PlainLabel {
        objectName: "cell_name"
        x: 22
        y: (26 - height) / 2
        width: 200
        text: line.name_text
        color: Themed.text(144, 0.82, 0.239, 1)
        font.pixelSize: 12
        font.weight: 700
        elide: Text.ElideRight
    }

    PlainLabel {
        objectName: "cell_address"
        x: 232
        y: (26 - height) / 2
        width: 110
        text: line.address_text
        color: line.cell_colour
        font.pixelSize: 12
    }

    PlainLabel {
        objectName: "cell_last_seen"
        x: 350
        y: (26 - height) / 2
        width: 105
        text: line.last_seen_text
        color: line.is_online ? "#1d8a3e" : Themed.text(142.5, 0.151, 0.416, 1)
        font.pixelSize: 12
    }

    PlainLabel {
        objectName: "cell_first_seen"
        x: 460
        y: (26 - height) / 2
        width: 105
        text: line.first_seen_text
        color: line.cell_colour
        font.pixelSize: 12
    }

    PlainLabel {
        objectName: "cell_times_back"
        x: 570
        y: (26 - height) / 2
        width: 80
        text: String(line.joins)
        color: line.cell_colour
        font.pixelSize: 12
    }

    PlainLabel {
        objectName: "cell_time_online"
        x: 660
        y: (26 - height) / 2
        width: 150
        text: line.online_total_text
        color: line.cell_colour
        font.pixelSize: 12
    }

    MouseArea {
        objectName: "device_line_touch"
        width: line.width
        height: 26
        enabled: line.device_index >= 0
        cursorShape: line.device_index >= 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: line.open_device(line.device_index)
    }
}
