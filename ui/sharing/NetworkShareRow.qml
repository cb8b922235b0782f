import QtQuick
import QtQuick.Shapes
import Zorvik

// One row of the other computers' shared folders: a computer, which opens and closes like a tree node while it has
// folders, or one folder of an open computer with its "Open" button.
Rectangle {
    id: row

    property bool is_computer: true
    property string name_text: ""
    property string detail_text: ""
    property string target: ""
    property bool has_folders: false
    property bool expanded: false
    readonly property bool can_open: row.is_computer && row.has_folders

    signal toggled(string computer)
    signal open_requested(string location)

    height: row.is_computer ? 36 : 32
    radius: row.is_computer ? 6 : 0
    color: !row.is_computer ? "#ffffff"
                            : (touch.containsMouse ? Themed.background(253.7, 0.147, 0.933, 1)
                                                   : Themed.background(253.8, 0.107, 0.957, 1))

    SmoothDrawing {
        objectName: "expand_arrow"
        x: 12
        y: 13
        width: 11
        height: 11
        visible: row.can_open

        Shape {
            width: 11
            height: 11

            ShapePath {
                fillColor: "#3d2f6b"
                strokeColor: "transparent"
                strokeWidth: 0

                PathSvg {
                    path: row.expanded ? "M 0 2 L 11 2 L 5.5 9 Z" : "M 2 0 L 9 5.5 L 2 11 Z"
                }
            }
        }
    }

    MouseArea {
        id: touch

        objectName: "computer_touch"
        anchors.fill: parent
        enabled: row.can_open
        hoverEnabled: row.can_open
        cursorShape: row.can_open ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: row.toggled(row.target)
    }

    PlainLabel {
        objectName: "network_share_name"
        x: row.is_computer && !row.has_folders ? 12 : 32
        y: (row.height - height) / 2
        width: Math.max(0, row.is_computer ? row.width - 24 : row.width - 360)
        text: row.name_text
        font.pixelSize: row.is_computer ? 14 : 13
        font.weight: row.is_computer ? 700 : 400
        maximumLineCount: 1
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: "#2a2150"
    }

    PlainLabel {
        objectName: "network_share_detail"
        x: row.is_computer ? row.width - 452 : row.width - 320
        y: (row.height - height) / 2
        width: row.is_computer ? 440 : 220
        text: row.detail_text
        font.pixelSize: 12
        maximumLineCount: 1
        elide: Text.ElideRight
        horizontalAlignment: row.is_computer ? Text.AlignRight : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        color: Themed.text(142.5, 0.151, 0.416, 1)
    }

    Loader {
        objectName: "open_share_slot"
        x: row.width - 96
        y: 2
        width: 90
        height: 28
        active: !row.is_computer

        sourceComponent: PushButton {
            objectName: "open_share_button"
            width: 90
            height: 28
            primary: false
            text: "Open"
            onClicked: row.open_requested(row.target) // qmllint disable unqualified
        }
    }
}
