import QtQuick
import Zorvik

// One shared folder of a group: a click chooses it for the page, a double click opens it in a window of its own.
Item {
    id: tile

    required property int index
    required property string computer
    required property string address
    required property string name
    required property string path
    required property bool local
    required property int group_index
    required property int columns
    required property var host

    readonly property bool selected: tile.host.selected_group_index === tile.group_index
                                     && tile.host.selected_folder_index === tile.index

    function choose() {
        tile.host.choose_folder(tile.group_index, tile.index)
    }

    objectName: "folder_tile_" + tile.group_index + "_" + tile.index
    x: (tile.index % tile.columns) * 150
    y: Math.floor(tile.index / tile.columns) * 100
    width: 142
    height: 94

    Rectangle {
        objectName: "folder_tile_frame"
        anchors.fill: parent
        radius: 8
        border.color: "#ff8ab9e6"
        border.width: tile.selected ? 1 : 0
        color: tile.selected ? Themed.background(207.7, 0.155, 0.984, 1)
                             : tile_area.containsMouse ? Themed.background(205.7, 0.084, 0.984, 1) : "transparent"
    }

    FolderIcon {
        x: 43
        y: 8
        badge: tile.local
    }

    PlainLabel {
        objectName: "folder_tile_name"
        x: 6
        y: 58
        width: 130
        height: 30
        text: tile.name
        font.pixelSize: 13
        font.weight: 700
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        color: Themed.text(144, 0.82, 0.239, 1)
    }

    MouseArea {
        id: tile_area

        objectName: "folder_tile_touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.choose()
        onDoubleClicked: {
            tile.choose()
            tile.host.open_folder(tile.computer, tile.address, tile.name, tile.path, tile.local)
        }
    }
}
