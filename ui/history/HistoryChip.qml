import QtQuick
import Zorvik

// One round choice of the Network History page (a view or a filter); the chosen one is filled and its label white.
Rectangle {
    id: chip

    property string chip_id: ""
    property string label: ""
    property bool selected: false
    property color selected_fill: "#000000"

    signal chosen(string choice)

    height: 28
    radius: 14
    color: chip.selected ? chip.selected_fill : Themed.background(140, 0.064, 0.922, 1)

    PlainLabel {
        objectName: "chip_label"
        x: (chip.width - width) / 2
        y: (chip.height - height) / 2
        text: chip.label
        color: chip.selected ? "#ffffff" : Themed.text(140, 0.506, 0.302, 1)
        font.pixelSize: 12
        font.weight: 700
    }

    MouseArea {
        objectName: "chip_touch"
        width: chip.width
        height: chip.height
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.chosen(chip.chip_id)
    }
}
