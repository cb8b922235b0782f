import QtQuick
import Zorvik
import Zorvik.Native

// No "ComponentBehavior: Bound" here: Qt 6.4's Loader makes its item in a context of its own, which a bound component
// refuses.
// The Zorvik Shares window: a file browser for the folders other computers share. The application sets its
// properties and models and handles its callbacks; the window's own elements write only the few values the user
// edits (the address and dialog boxes, the view, the sidebar switch, the menu's place) and raise the callbacks.
Window {
    id: root

    property bool about_open: false
    property bool address_editing: false
    property string address_text: ""
    property string version_text: ""
    property bool busy: false
    property bool can_go_back: false
    property bool can_go_forward: false
    property bool can_paste: false
    property bool on_other_computer: false
    property bool can_go_up: false
    property bool clash_apply_to_rest: false
    property bool clash_more_left: false
    property var path_parts
    property int menu_item_index: -1
    property bool menu_on_item: false
    property bool menu_open: false
    property real menu_x: 0
    property real menu_y: 0
    property string dialog_kind: ""
    property string dialog_text: ""
    property var items
    property string new_folder_name: ""
    property bool clipboard_has_items: false
    property string place_title: ""
    property bool can_remember_sign_in: false
    property string hint_text: ""
    property bool sign_in_busy: false
    property string sign_in_computer: ""
    property string sign_in_message: ""
    property string sign_in_share: ""
    property bool sign_in_open: false
    property string sign_in_password: ""
    property bool sign_in_remember: false
    property string sign_in_user: ""
    property bool browsing_this_computer: false
    property string list_message: ""
    property var open_with_programs
    property bool open_with_open: false
    property int open_with_suggested_count: 0
    property string open_with_file: ""
    property int selected_count: 0
    property string signed_in_user: ""
    property string status_text: ""
    property int current_tab: 0
    property var tab_titles
    property bool at_network_list: false
    property bool sidebar_visible: true
    property var sidebar_rows
    property int view_mode: 1

    // How many grid cells fit across the item area in the grid views; never below 1.
    property int item_columns: Math.max(1, Math.floor((root.content_width - 8) / root.grid_cell_width))

    readonly property QtObject looks: Looks

    // The item area's place: right of the sidebar while it shows, lower while the message panel shows.
    readonly property real content_x: root.sidebar_visible ? 252 : 12
    readonly property real content_y: root.list_message !== "" ? 280 : 216
    readonly property real content_width: root.width - 38 - (root.sidebar_visible ? 240 : 0)
    readonly property real content_height: root.height - root.content_y - 4 - root.status_line_height
    // The status line's height: 30, more while a long result wraps.
    readonly property real status_line_height: status_strip.height
    readonly property int grid_cell_width: root.view_mode === 0 ? 190
                                                                : root.view_mode === 2 ? 112
                                                                                       : root.view_mode === 4 ? 140 : 264
    readonly property int item_count: root.items ? root.items.count : 0
    readonly property int tab_count: root.tab_titles ? root.tab_titles.count : 0
    readonly property int path_part_count: root.path_parts ? root.path_parts.count : 0
    // The height of all rows together in the current view.
    readonly property real viewport_height: root.rows_height(root.item_count)
    // The lines of the current view: how many items stand on one and how far apart they are.
    readonly property int line_columns: root.at_network_list ? Math.max(1, Math.floor(root.content_width / 200))
                                                             : root.view_mode === 1 ? 1 : root.item_columns
    readonly property real line_pitch: root.at_network_list ? 168
                                       : root.view_mode === 0 || root.view_mode === 1 ? 32
                                       : root.view_mode === 2 ? 108 : root.view_mode === 4 ? 136 : 66

    signal fill_address()
    signal go_to_address(string location)
    signal confirm_delete()
    signal copy_selected()
    signal open_path_part(string location)
    signal cut_selected()
    signal go_back()
    signal go_forward()
    signal go_up()
    signal install_clipboard_helper()
    signal make_folder(string name)
    signal open_item(int row)
    signal open_in_file_manager()
    signal open_web_link(string address)
    signal open_with_program(int row)
    signal choose_program(int row)
    signal paste()
    signal answer_clash(int answer, bool apply_to_rest)
    signal save_view(int view_mode, bool sidebar_visible)
    signal show_properties(bool for_selected)
    signal refresh()
    signal delete_selected()
    signal select_all()
    signal select_item(int row, bool toggle)
    signal share_a_folder()
    signal sign_in(string computer, string share, string user, string password, bool remember)
    signal sign_out()
    signal open_sign_in()
    signal close_tab(int tab)
    signal new_tab()
    signal switch_tab(int tab)
    signal open_sidebar_place(string location)
    signal refresh_sidebar()
    signal toggle_sidebar_entry(string location)

    // Gives the keyboard focus back to the window's shortcuts.
    function focus_key_scope() {
        key_scope.forceActiveFocus(Qt.OtherFocusReason)
    }

    function rows_height(count: int): real {
        if (root.at_network_list)
            return Math.ceil(count / Math.max(1, Math.floor(root.content_width / 200))) * 168 + 12
        if (root.view_mode === 1)
            return count * 32 + 8
        const per_row = root.view_mode === 0 ? 32 : root.view_mode === 2 ? 108 : root.view_mode === 4 ? 136 : 66
        return Math.ceil(count / root.item_columns) * per_row + 12
    }

    // Every change of the view or the sidebar is stored, whoever made it.
    onView_modeChanged: root.save_view(root.view_mode, root.sidebar_visible)
    onSidebar_visibleChanged: root.save_view(root.view_mode, root.sidebar_visible)

    title: "Zorvik Shares - " + place_title
    width: 1080
    height: 700
    minimumWidth: 1040
    minimumHeight: 490
    color: Themed.background(137.1, 0.028, 0.984, 1)

    // ==== The keyboard: under everything, so a press no other element takes gives it the keyboard back ====
    SharesKeyScope {
        id: key_scope

        objectName: "key_scope"
        window: root
        width: root.width
        height: root.height
        focus: true
    }

    // ==== The header, the toolbar and the bands under it ====
    SharesHeader {
        objectName: "shares_header"
        window: root
    }
    SharesToolbar {
        objectName: "shares_toolbar"
        window: root
    }
    BusyBar {
        objectName: "top_busy_bar"
        x: 12
        y: 173
        z: 1
        width: root.width - 24
        busy: root.busy
    }

    // ==== What the window says about the listing ====
    Loader {
        objectName: "list_message_place"
        active: root.list_message !== ""
        sourceComponent: ListMessagePanel {
            // qmllint disable unqualified
            window: root
        }
    }
    Loader {
        objectName: "empty_folder_notice_place"
        active: root.list_message === "" && root.item_count === 0 && !root.busy
        sourceComponent: EmptyFolderNotice {
            // qmllint disable unqualified
            window: root
        }
    }

    // ==== Tabs and the address bar ====
    SharesTabStrip {
        objectName: "tab_strip"
        window: root
        y: 142
    }
    SharesAddressBar {
        objectName: "address_bar"
        window: root
        y: 172
    }

    // ==== The places sidebar ====
    Loader {
        objectName: "places_sidebar_place"
        active: root.sidebar_visible
        sourceComponent: PlacesSidebar {
            // qmllint disable unqualified
            objectName: "places_sidebar"
            window: root
        }
    }

    // ==== The item area: the current view's items in and near the viewport ====
    Flickable {
        id: item_area

        objectName: "item_area"
        x: root.content_x
        y: root.content_y
        width: root.content_width
        height: root.content_height
        clip: true
        contentWidth: root.content_width
        contentHeight: root.viewport_height
        boundsBehavior: Flickable.StopAtBounds

        MouseArea {
            objectName: "item_background"
            width: root.content_width
            height: Math.max(root.content_height, root.viewport_height)
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onReleased: mouse => {
                if (mouse.button === Qt.LeftButton) {
                    root.select_item(-1, false)
                    root.focus_key_scope()
                } else if (mouse.button === Qt.RightButton) {
                    root.menu_on_item = false
                    root.menu_item_index = -1
                    root.menu_x = mouse.x + root.content_x
                    root.menu_y = root.content_y - item_area.contentY + mouse.y
                    root.menu_open = true
                }
            }
        }

        // The rows the viewport shows or nearly shows; the rest of a long listing has no items until it scrolls in.
        ViewportRows {
            id: shown_rows

            source: root.items ?? null
            columns: root.line_columns
            line_height: root.line_pitch
            view_top: item_area.contentY
            view_height: item_area.height
        }

        Repeater {
            objectName: "grid_items"
            model: root.items && !root.at_network_list && root.view_mode !== 1 ? shown_rows : null
            delegate: Item {
                id: grid_row
                // qmllint disable unqualified

                required property int row_number
                required property string name_text
                required property string detail_text
                required property string second_text
                required property bool opens_inward
                required property bool flag_three

                ShareGridItem {
                    window: root
                    row_index: grid_row.row_number
                    name_text: grid_row.name_text
                    detail_text: grid_row.detail_text
                    kind_text: grid_row.second_text
                    is_folder: grid_row.opens_inward
                    picked: grid_row.flag_three
                }
            }
        }

        Repeater {
            objectName: "details_rows"
            model: root.items && !root.at_network_list && root.view_mode === 1 ? shown_rows : null
            delegate: Item {
                id: details_line
                // qmllint disable unqualified

                required property int row_number
                required property string name_text
                required property string detail_text
                required property string second_text
                required property bool opens_inward
                required property bool flag_three

                ShareDetailsRow {
                    window: root
                    row_index: details_line.row_number
                    name_text: details_line.name_text
                    detail_text: details_line.detail_text
                    kind_text: details_line.second_text
                    is_folder: details_line.opens_inward
                    picked: details_line.flag_three
                }
            }
        }

        Repeater {
            objectName: "computer_tiles"
            model: root.items && root.at_network_list ? shown_rows : null
            delegate: Item {
                id: tile_row
                // qmllint disable unqualified

                required property int row_number
                required property string name_text
                required property string detail_text
                required property string second_text
                required property bool opens_inward
                required property bool flag_three

                ComputerTile {
                    window: root
                    row_index: tile_row.row_number
                    name_text: tile_row.name_text
                    detail_text: tile_row.detail_text
                    kind_text: tile_row.second_text
                    is_folder: tile_row.opens_inward
                    picked: tile_row.flag_three
                }
            }
        }
    }
    PageScrollBar {
        objectName: "item_scroll_bar"
        x: root.content_x + root.content_width + 3
        y: root.content_y
        height: root.content_height
        view: item_area
    }

    // ==== The status line ====
    SharesStatusLine {
        id: status_strip

        objectName: "status_line"
        window: root
        y: root.height - status_strip.height
    }

    // ==== The menu and the dialogs, over everything else ====
    Loader {
        objectName: "shares_menu_place"
        active: root.menu_open
        sourceComponent: SharesMenu {
            // qmllint disable unqualified
            window: root
        }
    }
    Loader {
        objectName: "open_with_place"
        active: root.open_with_open
        sourceComponent: OpenWithChooser {
            // qmllint disable unqualified
            window: root
        }
    }
    Loader {
        objectName: "about_box_place"
        active: root.about_open
        sourceComponent: SharesAboutBox {
            // qmllint disable unqualified
            window: root
        }
    }
    Loader {
        objectName: "sign_in_dialog_place"
        active: root.sign_in_open
        sourceComponent: SharesSignInDialog {
            // qmllint disable unqualified
            window: root
        }
    }
    Loader {
        objectName: "dialog_overlay_place"
        active: root.dialog_kind !== ""
        sourceComponent: SharesDialogOverlay {
            // qmllint disable unqualified
            window: root
        }
    }
}
