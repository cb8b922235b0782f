pragma ComponentBehavior: Bound

import QtQuick
import Zorvik
import Zorvik.Native

// One other computer of the Share a Folder page's list: its row and, while it is open, one row per folder it shares,
// spaced like the card's other cells.
Column {
    id: computer

    required property int index
    required property string detail
    required property string name
    required property string address
    required property RowListModel folders
    required property bool is_computer
    required property bool expanded

    readonly property int folder_count: computer.folders ? computer.folders.count : 0

    signal toggled(string address)
    signal open_requested(string location)

    objectName: "network_share_computer_" + computer.index
    spacing: 8

    NetworkShareRow {
        objectName: "network_share_row_" + computer.index
        width: computer.width
        is_computer: computer.is_computer
        name_text: computer.name
        detail_text: computer.detail
        target: computer.address
        has_folders: computer.folder_count > 0
        expanded: computer.expanded
        onToggled: address => computer.toggled(address)
    }

    Repeater {
        model: computer.expanded ? computer.folders : null

        NetworkShareRow {
            id: folder_row

            required property int index
            required property string name
            required property string comment
            required property string location

            objectName: "network_share_folder_" + computer.index + "_" + folder_row.index
            width: computer.width
            is_computer: false
            name_text: folder_row.name
            detail_text: folder_row.comment
            target: folder_row.location
            onOpen_requested: location => computer.open_requested(location)
        }
    }
}
