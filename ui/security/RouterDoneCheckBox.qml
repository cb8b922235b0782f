import QtQuick
import Zorvik

// "Done on router": the mark that the rule has been entered in the router. Its look follows the row's model only,
// so a click shows once the rebuilt plan arrives.
Item {
    id: check

    property bool ticked: false

    signal clicked

    width: 130
    height: 32

    Rectangle {
        objectName: "done_box"
        y: 6
        width: 20
        height: 20
        radius: 4
        border.width: 2
        border.color: check.ticked ? "#2fb055" : Themed.background(143.5, 0.155, 0.58, 1)
        color: check.ticked ? "#2fb055" : "#ffffff"

        Loader {
            objectName: "done_mark_slot"
            width: 20
            height: 20
            active: check.ticked
            visible: active

            sourceComponent: PlainLabel {
                objectName: "done_mark"
                width: 20
                height: 20
                text: "✓"
                color: "#ffffff"
                font.pixelSize: 14
                font.weight: 700
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    PlainLabel {
        objectName: "done_label"
        x: 28
        width: 102
        height: 32
        text: "Done on router"
        color: Themed.text(140, 0.506, 0.302, 1)
        font.pixelSize: 12
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        objectName: "done_touch"
        width: 130
        height: 32
        cursorShape: Qt.PointingHandCursor
        onClicked: check.clicked()
    }
}
