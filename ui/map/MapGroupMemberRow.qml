import QtQuick
import Zorvik

// One device of an open group's list: its online dot, its name in bold and its address at the right.
Item {
    id: row

    required property int index
    property string name: ""
    property string address: ""
    property bool online: false

    signal clicked

    width: 246
    height: 30

    Rectangle {
        objectName: "member_row_background"
        width: 246
        height: 30
        color: row_area.containsMouse ? Themed.background(138.9, 0.081, 0.925, 1.0) : "transparent"
    }

    Rectangle {
        objectName: "member_online_dot"
        x: 12
        y: 11
        width: 9
        height: 9
        radius: 5
        color: row.online ? "#2fb055" : Themed.background(145.7, 0.083, 0.659, 1.0)
    }

    PlainLabel {
        objectName: "member_name"
        x: 30
        y: (30 - height) / 2
        width: 136
        text: row.name
        color: Themed.text(144, 0.82, 0.239, 1.0)
        font.pixelSize: 13
        font.weight: 700
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    PlainLabel {
        objectName: "member_address"
        x: 138
        y: (30 - height) / 2
        width: 100
        text: row.address
        color: Themed.text(142.5, 0.151, 0.416, 1.0)
        font.pixelSize: 11
        elide: Text.ElideLeft
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: row_area

        objectName: "member_click_area"
        width: 246
        height: 30
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.clicked()
    }
}
