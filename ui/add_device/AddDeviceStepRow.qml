import QtQuick
import Zorvik

// One numbered step of the guide: a green badge with its number and the wrapped text beside it.
Item {
    id: row

    property int number: 1
    property string text: ""

    height: Math.max(26, step_text.implicitHeight)

    Rectangle {
        objectName: "step_badge"
        width: 26
        height: 26
        radius: 13
        color: Themed.background(135.9, 0.72, 0.659, 1)

        PlainLabel {
            objectName: "step_number"
            anchors.centerIn: parent
            text: String(row.number)
            font.pixelSize: 13
            font.weight: 700
            color: "#ffffff"
        }
    }

    PlainLabel {
        id: step_text

        objectName: "step_text"
        x: 36
        width: Math.max(0, row.width - 36)
        text: row.text
        font.pixelSize: 14
        wrapMode: Text.WordWrap
        color: Themed.text(142, 0.492, 0.239, 1)
    }
}
