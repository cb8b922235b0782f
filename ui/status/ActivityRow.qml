import QtQuick
import Zorvik

// One line of the Network Activity tile: what is counted at the left, its count in the last 60 px.
Item {
    id: activity

    required property int index
    property string label: ""
    property string value: ""

    height: 22
    implicitHeight: 22

    PlainLabel {
        objectName: "activity_label"
        width: Math.max(0, activity.width - 60)
        height: 22
        text: activity.label
        color: PagePalette.body_text
        font.pixelSize: 13
        verticalAlignment: Text.AlignVCenter
    }

    PlainLabel {
        objectName: "activity_count"
        x: activity.width - 60
        width: 60
        height: 22
        text: activity.value
        color: PagePalette.heading_text
        font.pixelSize: 13
        font.weight: 700
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
    }
}
