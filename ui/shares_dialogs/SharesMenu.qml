import QtQuick
import QtQml.Models
import Zorvik

// The right-click menu of the Zorvik Shares window, over an item or over the listing's empty background. Every
// choice closes the menu before it raises the window's callback, so a handler may open a dialog at once.
Item {
    id: menu

    property var window

    readonly property real window_width: menu.window ? menu.window.width : 0
    readonly property real window_height: menu.window ? menu.window.height : 0
    readonly property bool on_item: menu.window ? menu.window.menu_on_item : false
    readonly property int current_row: menu.window ? menu.window.menu_item_index : -1
    readonly property int picked: menu.window ? menu.window.selected_count : 0
    readonly property bool busy: menu.window ? menu.window.busy : false
    // A missing row counts as a file.
    readonly property bool current_is_folder: {
        menu.rows_generation
        if (menu.current_row < 0 || menu.current_row >= row_lookup.count)
            return false
        const row = row_lookup.items.get(menu.current_row)
        return row && row.model ? row.model.opens_inward === true : false
    }
    readonly property real panel_height: !menu.on_item ? 139 : (menu.current_is_folder ? 259 : 289)
    readonly property real panel_x: Math.min(menu.window ? menu.window.menu_x : 0, menu.window_width - 196)
    readonly property real panel_y: Math.min(menu.window ? menu.window.menu_y : 0,
                                             menu.window_height - menu.panel_height - 36)
    property int rows_generation: 0

    // The first piece, the count and the second piece when several items are picked; else the short label.
    function counted(first: string, second: string, short_label: string): string {
        return menu.picked > 1 ? first + menu.picked + second : short_label
    }

    // Closes the menu, then runs the choice; the window is held first because closing destroys this menu.
    function choose(action, focus_back: bool) {
        const shares_window = menu.window
        if (!shares_window)
            return
        shares_window.menu_open = false
        action(shares_window)
        if (focus_back)
            shares_window.focus_key_scope()
    }

    width: menu.window_width
    height: menu.window_height

    // Reads one row's fields without making a delegate for every row of a long listing.
    DelegateModel {
        id: row_lookup

        model: menu.window ? menu.window.items : null
        delegate: Item {}
    }

    Connections {
        target: menu.window ? menu.window.items : null
        ignoreUnknownSignals: true

        function onModelReset() {
            menu.rows_generation++
        }
        function onDataChanged() {
            menu.rows_generation++
        }
        function onRowsInserted() {
            menu.rows_generation++
        }
        function onRowsRemoved() {
            menu.rows_generation++
        }
    }

    // A release of any button outside the panel closes the menu; the press and release reach nothing below.
    MouseArea {
        objectName: "menu_dismiss_area"
        width: menu.window_width
        height: menu.window_height
        acceptedButtons: Qt.AllButtons
        onReleased: {
            const shares_window = menu.window
            if (!shares_window)
                return
            shares_window.menu_open = false
            shares_window.focus_key_scope()
        }
    }

    SharesMenuShadow {
        objectName: "menu_shadow"
        x: menu.panel_x
        y: menu.panel_y
        width: 190
        height: menu.panel_height
    }

    Rectangle {
        id: panel

        objectName: "menu_panel"
        x: menu.panel_x
        y: menu.panel_y
        width: 190
        height: menu.panel_height
        radius: 6
        color: Themed.background(135, 0.016, 0.988, 1)
        border.width: 1
        border.color: Themed.background(140.9, 0.274, 0.659, 1)

        // Clicks on the padding, the separator or a disabled entry end here and change nothing.
        MouseArea {
            objectName: "menu_panel_area"
            width: 190
            height: menu.panel_height
            acceptedButtons: Qt.AllButtons
        }

        Column {
            objectName: "menu_entries"
            x: 5
            y: 5

            SharesMenuEntry {
                objectName: "menu_open_entry"
                visible: menu.on_item
                text: menu.current_is_folder ? "Open folder" : "Open"
                onActivated: {
                    const row = menu.current_row
                    menu.choose(w => w.open_item(row), true)
                }
            }
            SharesMenuEntry {
                objectName: "menu_open_with_entry"
                visible: menu.on_item && !menu.current_is_folder
                text: "Open with..."
                enabled: !menu.busy
                onActivated: {
                    const row = menu.current_row
                    menu.choose(w => w.choose_program(row), false)
                }
            }
            SharesMenuEntry {
                objectName: "menu_copy_entry"
                visible: menu.on_item
                text: menu.counted("Copy ", " items", "Copy")
                onActivated: menu.choose(w => w.copy_selected(), true)
            }
            SharesMenuEntry {
                objectName: "menu_cut_entry"
                visible: menu.on_item
                text: menu.counted("Cut ", " items", "Cut")
                enabled: !menu.busy
                onActivated: menu.choose(w => w.cut_selected(), true)
            }
            SharesMenuEntry {
                objectName: "menu_paste_entry"
                text: "Paste"
                enabled: !menu.busy && (menu.window ? menu.window.can_paste : false)
                onActivated: menu.choose(w => w.paste(), true)
            }
            SharesMenuEntry {
                objectName: "menu_delete_entry"
                visible: menu.on_item
                text: menu.counted("Delete ", " items...", "Delete...")
                danger: true
                enabled: !menu.busy
                onActivated: menu.choose(w => w.delete_selected(), false)
            }
            SharesMenuEntry {
                objectName: "menu_new_folder_entry"
                text: "New folder..."
                enabled: !menu.busy
                onActivated: menu.choose(w => {
                    w.new_folder_name = ""
                    w.dialog_kind = "folder"
                }, false)
            }
            SharesMenuEntry {
                objectName: "menu_refresh_entry"
                text: "Refresh"
                enabled: !menu.busy
                onActivated: menu.choose(w => w.refresh(), true)
            }
            Item {
                objectName: "menu_separator"
                width: 180
                height: 9

                Rectangle {
                    x: 8
                    y: 4
                    width: 164
                    height: 1
                    color: Themed.background(141.6, 0.119, 0.824, 1)
                }
            }
            SharesMenuEntry {
                objectName: "menu_properties_entry"
                text: "Properties"
                onActivated: {
                    const on_item = menu.on_item
                    menu.choose(w => w.show_properties(on_item), true)
                }
            }
        }
    }
}
