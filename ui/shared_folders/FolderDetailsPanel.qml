import QtQuick
import Zorvik

// The chosen folder's details and what can be done with it; it follows the page's choice at once.
Item {
    id: panel

    required property var host

    readonly property var folder: panel.host.selected_folder
    readonly property string details_text: {
        if (panel.folder.local)
            return "Location: " + panel.folder.path + "\n" + panel.folder.access
        const first = panel.folder.address !== "" ? "Address: " + panel.folder.address + "\n" : ""
        return first + (panel.folder.comment !== "" ? panel.folder.comment : "Shared folder")
    }

    width: 268
    height: 224

    FolderIcon {
        x: 14
        y: 14
        compact: true
    }

    PlainLabel {
        objectName: "folder_details_name"
        x: 52
        y: 8
        width: 206
        height: 20
        text: panel.folder.name
        font.pixelSize: 15
        font.weight: 700
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Themed.text(144, 0.82, 0.239, 1)
    }

    PlainLabel {
        objectName: "folder_details_computer"
        x: 52
        y: 28
        width: 206
        height: 16
        text: panel.folder.computer
        font.pixelSize: 12
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Themed.text(142.5, 0.151, 0.416, 1)
    }

    PlainLabel {
        objectName: "folder_details_text"
        x: 14
        y: 54
        width: 240
        height: 62
        text: panel.details_text
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        color: Themed.text(140, 0.506, 0.302, 1)
    }

    Rectangle {
        y: 120
        width: 268
        height: 1
        color: Themed.background(205.3, 0.08, 0.933, 1)
    }

    ActionLink {
        objectName: "browse_folder_link"
        x: 14
        y: 130
        width: 240
        text: "Browse this folder"
        onClicked: panel.host.open_folder(panel.folder.computer, panel.folder.address, panel.folder.name,
                                          panel.folder.path, panel.folder.local)
    }

    ActionLink {
        objectName: "file_manager_link"
        x: 14
        y: 158
        width: 240
        text: "Open in your file manager"
        onClicked: panel.host.open_in_file_manager(panel.folder.location)
    }

    ActionLink {
        objectName: "stop_sharing_link"
        x: 14
        y: 186
        width: 240
        enabled: panel.folder.local && panel.folder.known
        text: "Stop sharing this folder"
        onClicked: panel.host.stop_sharing(panel.folder.name)
    }
}
