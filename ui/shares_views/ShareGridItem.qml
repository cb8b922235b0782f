import QtQuick
import Zorvik

// One item of the open place in the grid views (Small, Standard, Tiles, Large): its picture and name in a cell of
// the view's size, placed by its row in the window's columns. The window makes it only in a grid view and only near
// the viewport; it hides in Details and at the network list.
Item {
    id: grid_item

    property var window
    property int row_index: 0
    property string name_text: ""
    property string detail_text: ""
    property string kind_text: ""
    property bool is_folder: false
    property bool picked: false

    readonly property int view_mode: window ? window.view_mode : 0
    readonly property int columns: window ? Math.max(1, window.item_columns) : 1
    readonly property real cell_width: view_mode === 0 ? 186 : view_mode === 2 ? 108 : view_mode === 4 ? 136 : 260
    readonly property real cell_height: view_mode === 0 ? 28 : view_mode === 2 ? 104 : view_mode === 4 ? 132 : 62
    readonly property real column_pitch: cell_width + 4
    readonly property real row_pitch: cell_height + 4

    objectName: "share_grid_item_" + row_index
    x: (row_index % columns) * column_pitch + 4
    y: Math.floor(row_index / columns) * row_pitch + 6
    width: cell_width
    height: cell_height
    visible: !!window && !window.at_network_list && view_mode !== 1

    Rectangle {
        objectName: "grid_cell"
        width: grid_item.cell_width
        height: grid_item.cell_height
        radius: 6
        color: grid_item.picked ? Themed.background(138, 0.228, 0.859, 1)
                                : cell_area.containsMouse ? Themed.background(138.8, 0.066, 0.953, 1) : "transparent"
        border.width: grid_item.picked ? 1 : 0
        border.color: Themed.background(141.8, 0.655, 0.659, 1)

        Loader {
            objectName: "grid_folder_place"
            active: grid_item.is_folder
            sourceComponent: ShareGridFolderPicture {
                // qmllint disable unqualified
                view_mode: grid_item.view_mode
            }
        }

        Loader {
            objectName: "grid_file_place"
            active: !grid_item.is_folder
            sourceComponent: ShareGridFileIcon {
                // qmllint disable unqualified
                view_mode: grid_item.view_mode
                kind: grid_item.kind_text
            }
        }

        Loader {
            objectName: "grid_small_label_place"
            active: grid_item.view_mode === 0
            sourceComponent: ShareGridSmallLabel {
                // qmllint disable unqualified
                text: grid_item.name_text
                is_folder: grid_item.is_folder
            }
        }

        Loader {
            objectName: "grid_icon_label_place"
            active: grid_item.view_mode === 2 || grid_item.view_mode === 4
            sourceComponent: ShareGridIconLabel {
                // qmllint disable unqualified
                text: grid_item.name_text
                is_folder: grid_item.is_folder
                large: grid_item.view_mode === 4
            }
        }

        Loader {
            objectName: "grid_tile_name_place"
            active: grid_item.view_mode === 3
            sourceComponent: ShareGridTileName {
                // qmllint disable unqualified
                text: grid_item.name_text
                is_folder: grid_item.is_folder
            }
        }

        Loader {
            objectName: "grid_tile_detail_place"
            active: grid_item.view_mode === 3
            sourceComponent: ShareGridTileDetail {
                // qmllint disable unqualified
                text: grid_item.detail_text
            }
        }

        ItemPointerArea {
            id: cell_area

            objectName: "grid_pointer_area"
            width: grid_item.cell_width
            height: grid_item.cell_height
            window: grid_item.window
            row_index: grid_item.row_index
            picked: grid_item.picked
        }
    }
}
