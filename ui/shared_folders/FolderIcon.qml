import QtQuick
import Zorvik

// The folder picture, with the green check of this computer's own folders (never on the compact form).
Item {
    id: icon

    property bool badge: false
    property bool compact: false

    readonly property real picture_size: icon.compact ? 22 : 44

    width: icon.compact ? 28 : 56
    height: icon.compact ? 22 : 44

    Item {
        objectName: "folder_picture"
        x: (icon.width - icon.picture_size) / 2
        width: icon.picture_size
        height: icon.picture_size
        Accessible.role: Accessible.Graphic
        Accessible.name: "Folder"

        // The tab, then the folder's back and its lighter front.
        Rectangle {
            x: parent.width * 0.06
            y: parent.height * 0.14
            width: parent.width * 0.4
            height: parent.height * 0.2
            radius: parent.width * 0.05
            color: Themed.background(40, 0.75, 0.86, 1)
        }
        Rectangle {
            x: parent.width * 0.06
            y: parent.height * 0.22
            width: parent.width * 0.88
            height: parent.height * 0.64
            radius: parent.width * 0.06
            color: Themed.background(40, 0.75, 0.86, 1)
        }
        Rectangle {
            x: parent.width * 0.06
            y: parent.height * 0.34
            width: parent.width * 0.88
            height: parent.height * 0.52
            radius: parent.width * 0.06
            color: Themed.background(44, 0.62, 0.98, 1)
        }
    }

    Loader {
        objectName: "folder_badge_slot"
        active: icon.badge && !icon.compact
        visible: active
        sourceComponent: FolderCheckBadge {}
    }
}
