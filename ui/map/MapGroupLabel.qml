import QtQuick
import Zorvik

// A group's pill on the map, centred on the group's place. A folded group's pill is larger, carries the open/close
// mark and takes clicks; the pill of a group shown in full only names it. The text is never cut.
Rectangle {
    id: label

    required property int index
    property string heading: ""
    property int member_count: 0
    property real place_x: 0
    property real place_y: 0
    property bool folded: false
    property string expanded_group: ""
    property real map_width: 0
    property real map_height: 0

    readonly property bool is_open: folded && heading === expanded_group
    readonly property real pill_height: folded ? 30 : 22

    signal clicked(string group)

    x: map_width * place_x - width * 0.5
    y: map_height * place_y - (folded ? 15 : 11)
    width: label_text.implicitWidth + (folded ? 40 : 20)
    height: pill_height
    radius: pill_height / 2
    border.width: 2
    border.color: Themed.background(86.7, 0.558, 0.949, 1)
    color: is_open ? Themed.background(141.1, 0.82, 0.502, 1) : Themed.background(144.4, 0.88, 0.361, 1)

    PlainLabel {
        id: label_text

        objectName: "group_label_text"
        x: label.folded ? 12 : 10
        y: (label.pill_height - height) * 0.5
        text: label.heading + " (" + label.member_count + ")"
        color: "#ffffff"
        font.pixelSize: label.folded ? 13 : 12
        font.weight: 700
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    PlainLabel {
        objectName: "group_toggle_mark"
        x: label.width - 24
        y: (label.pill_height - height) * 0.5
        width: 14
        visible: label.folded
        text: label.is_open ? "▴" : "▾"
        color: "#ffffff"
        font.pixelSize: 13
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        objectName: "group_click_area"
        width: label.width
        height: label.pill_height
        visible: label.folded
        enabled: label.folded
        cursorShape: Qt.PointingHandCursor
        onClicked: label.clicked(label.heading)
    }
}
