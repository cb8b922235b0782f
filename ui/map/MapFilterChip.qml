import QtQuick
import Zorvik

// One choice of the "Show:" bar. It only asks for its choice; the selection follows the filter the application
// writes back.
Rectangle {
    id: chip

    required property int index
    property string label: ""
    property int map_filter: 0

    readonly property bool selected: index === map_filter

    signal chosen(int position)

    x: 58 + 102 * index
    y: 3
    width: 98
    height: 24
    radius: 12
    color: selected ? Themed.background(135.9, 0.72, 0.659, 1.0) : chip_area.containsMouse ? "#22ffffff" : "transparent"

    PlainLabel {
        objectName: "chip_label"
        x: (98 - width) / 2
        y: (24 - height) / 2
        text: chip.label
        color: "#ffffff"
        font.pixelSize: 12
        font.weight: chip.selected ? 700 : 400
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: chip_area

        objectName: "chip_click_area"
        width: 98
        height: 24
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.chosen(chip.index)
    }
}
