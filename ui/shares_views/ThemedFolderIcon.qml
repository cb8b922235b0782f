import QtQuick
import Zorvik

// The program's folder picture in the colour of the looks' folder theme: 22 px in a 28 x 22 box when compact, else
// 44 px in a 56 x 44 box with an optional check badge. The theme number is an input so a window with looks of its
// own can pass them; it follows this engine's looks unless set.
Item {
    id: icon

    property bool compact: false
    property bool marked: false
    property int theme_number: Looks.theme_number

    readonly property real picture_size: compact ? 22 : 44
    readonly property real picture_x: ((compact ? 28 : 56) - picture_size) / 2

    component CheckBadge: Rectangle {
        property bool compact: false

        x: compact ? 10 : 38
        y: compact ? 4 : 26
        width: 18
        height: 18
        radius: 9
        color: "#ff2fb055"
        border.width: 1
        border.color: "#ffffffff"

        PlainLabel {
            anchors.centerIn: parent
            text: "✓"
            font.pixelSize: 11
            font.bold: true
            color: "#ffffffff"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    width: compact ? 28 : 56
    height: compact ? 22 : 44

    Image {
        objectName: "folder_picture"
        x: icon.picture_x
        y: 0
        width: icon.picture_size
        height: icon.picture_size
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        source: icon.compact ? FolderPictures.theme_folder_icon_small(icon.theme_number)
                             : FolderPictures.theme_folder_icon_large(icon.theme_number)
        Accessible.role: Accessible.Graphic
    }

    Loader {
        objectName: "folder_check_badge"
        active: icon.marked && !icon.compact
        sourceComponent: CheckBadge {}
    }
}
