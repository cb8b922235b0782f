import QtQuick
import Zorvik

// One option of the choice step: a radio circle, a heading and an explanation. Its colours follow `enabled` and
// `selected` alone; it has no hover or press look.
Item {
    id: card

    property string title: ""
    property string description: ""
    property bool selected: false

    signal clicked()

    Rectangle {
        objectName: "card_box"
        width: card.width
        height: card.height
        radius: 8
        border.width: card.selected ? 2 : 1
        border.color: card.selected ? Themed.background(135.9, 0.72, 0.659, 1)
                                    : Themed.background(138.9, 0.14, 0.8, 1)
        color: !card.enabled ? Themed.background(138.9, 0.04, 0.93, 1)
                             : card.selected ? Themed.background(137.1, 0.1, 0.94, 1) : "#ffffff"
    }

    Rectangle {
        objectName: "card_circle"
        x: 16
        y: 18
        width: 20
        height: 20
        radius: 10
        border.width: 2
        border.color: card.enabled ? Themed.background(135.9, 0.72, 0.659, 1)
                                   : Themed.background(127.5, 0.045, 0.694, 1)
        color: "#ffffff"

        Loader {
            objectName: "card_dot_place"
            x: 4
            y: 4
            width: 8
            height: 8
            active: card.selected
            sourceComponent: InstallChoiceDot {}
        }
    }

    PlainLabel {
        objectName: "card_title"
        x: 50
        y: 14
        width: card.width - 66
        text: card.title
        wrapMode: Text.WordWrap
        font.pixelSize: 15
        font.weight: 700
        color: card.enabled ? Themed.text(144, 0.82, 0.239, 1) : Themed.text(133.3, 0.078, 0.455, 1)
    }

    PlainLabel {
        objectName: "card_description"
        x: 50
        y: 38
        width: card.width - 66
        height: 60
        text: card.description
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        color: "#26334d"
    }

    MouseArea {
        objectName: "card_touch"
        x: 0
        y: 0
        width: card.width
        height: 104
        cursorShape: card.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: {
            if (card.enabled)
                card.clicked()
        }
    }
}
