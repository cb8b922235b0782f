import QtQuick
import Zorvik

// One 32 px line of the Details view across the item area: a small picture, the name and, at the right, "Folder"
// or the file's size. Lines are striped by position; it hides in the other views and at the network list.
Item {
    id: details_row

    property var window
    property int row_index: 0
    property string name_text: ""
    property string detail_text: ""
    property string kind_text: ""
    property bool is_folder: false
    property bool picked: false

    // The item area's width; the window's layout names it `content_width`.
    readonly property real area_width: !window ? 0 : window.content_width !== undefined ? window.content_width
                                       : window.width - 38 - (window.sidebar_visible ? 240 : 0)

    objectName: "share_details_row_" + row_index
    x: 0
    y: row_index * 32
    width: area_width
    height: 32
    visible: !!window && window.view_mode === 1 && !window.at_network_list

    Rectangle {
        objectName: "details_band"
        width: details_row.area_width
        height: 32
        color: details_row.picked ? Themed.background(138, 0.228, 0.859, 1)
             : row_area.containsMouse ? Themed.background(138.9, 0.079, 0.937, 1)
             : details_row.row_index % 2 === 0 ? Themed.background(140, 0.036, 0.969, 1)
             : Themed.background(144, 0.02, 0.984, 1)

        Loader {
            objectName: "details_folder_place"
            x: 8
            y: 5
            active: details_row.is_folder
            sourceComponent: ThemedFolderIcon {
                // qmllint disable unqualified
                compact: true
            }
        }

        Loader {
            objectName: "details_file_place"
            x: 12
            y: 5
            active: !details_row.is_folder
            // Too narrow for the page's shaded corner.
            sourceComponent: FilePageIcon {
                // qmllint disable unqualified
                page_width: 17
                page_height: 22
                kind: details_row.kind_text
            }
        }

        PlainLabel {
            objectName: "details_name"
            x: 44
            y: (32 - height) / 2
            width: Math.max(details_row.area_width - 360, 0)
            visible: details_row.area_width > 360
            text: details_row.name_text
            font.pixelSize: 13
            font.weight: details_row.is_folder ? Font.Bold : Font.Normal
            color: Themed.text(144, 0.82, 0.239, 1)
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        PlainLabel {
            objectName: "details_detail"
            x: details_row.area_width - 340
            y: (32 - height) / 2
            width: 330
            text: details_row.detail_text
            font.pixelSize: 12
            color: Themed.text(142.5, 0.151, 0.416, 1)
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
        }

        ItemPointerArea {
            id: row_area

            objectName: "details_pointer_area"
            width: details_row.area_width
            height: 32
            window: details_row.window
            row_index: details_row.row_index
            picked: details_row.picked
        }
    }
}
