import QtQuick
import Zorvik

// The band of fifteen buttons under the header: moving about, editing, opening and signing in from the left;
// Share a Folder, View and Folders at the right edge.
Item {
    id: toolbar

    property var window

    readonly property bool busy: toolbar.window.busy
    readonly property bool at_network_list: toolbar.window.at_network_list
    readonly property bool has_selection: toolbar.window.selected_count > 0
    readonly property bool signed_in: toolbar.window.signed_in_user !== ""

    // The view cycle runs Small, Details, Standard, Large, Tiles; anything else starts it again.
    function next_view_mode(mode: int): int {
        switch (mode) {
        case 0:
            return 1
        case 1:
            return 2
        case 2:
            return 4
        case 4:
            return 3
        default:
            return 0
        }
    }

    function view_caption(mode: int): string {
        return ["Small", "Details", "Standard", "Tiles", "Large"][mode] ?? ""
    }

    width: toolbar.window.width
    height: 142

    Rectangle {
        objectName: "toolbar_band"
        y: 62
        width: toolbar.width
        height: 80
        color: Themed.background(134.1, 0.906, 0.498, 1)
    }

    SharesToolbarButton {
        objectName: "toolbar_back"
        x: 12
        caption: "Back"
        icon: "back"
        colour_family: 0
        enabled: toolbar.window.can_go_back && !toolbar.busy
        onPressed: {
            toolbar.window.go_back()
            toolbar.window.focus_key_scope()
        }
    }
    SharesToolbarButton {
        objectName: "toolbar_forward"
        x: 74
        caption: "Forward"
        icon: "forward"
        colour_family: 0
        enabled: toolbar.window.can_go_forward && !toolbar.busy
        onPressed: {
            toolbar.window.go_forward()
            toolbar.window.focus_key_scope()
        }
    }
    SharesToolbarButton {
        objectName: "toolbar_up"
        x: 136
        caption: "Up"
        icon: "up"
        colour_family: 0
        enabled: toolbar.window.can_go_up && !toolbar.busy
        onPressed: {
            toolbar.window.go_up()
            toolbar.window.focus_key_scope()
        }
    }
    SharesToolbarButton {
        objectName: "toolbar_refresh"
        x: 198
        caption: "Refresh"
        icon: "refresh"
        colour_family: 0
        enabled: !toolbar.busy
        onPressed: {
            toolbar.window.refresh()
            toolbar.window.focus_key_scope()
        }
    }
    SharesToolbarButton {
        objectName: "toolbar_copy"
        x: 272
        caption: "Copy"
        icon: "copy"
        colour_family: 1
        enabled: toolbar.has_selection && !toolbar.busy && !toolbar.at_network_list
        onPressed: {
            toolbar.window.copy_selected()
            toolbar.window.focus_key_scope()
        }
    }
    SharesToolbarButton {
        objectName: "toolbar_cut"
        x: 334
        caption: "Cut"
        icon: "cut"
        colour_family: 1
        enabled: toolbar.has_selection && !toolbar.busy && !toolbar.at_network_list
        onPressed: {
            toolbar.window.cut_selected()
            toolbar.window.focus_key_scope()
        }
    }
    SharesToolbarButton {
        objectName: "toolbar_paste"
        x: 396
        caption: "Paste"
        icon: "paste"
        colour_family: 1
        enabled: toolbar.window.can_paste && !toolbar.busy && !toolbar.at_network_list
        onPressed: {
            toolbar.window.paste()
            toolbar.window.focus_key_scope()
        }
    }
    SharesToolbarButton {
        objectName: "toolbar_delete"
        x: 458
        caption: "Delete"
        icon: "delete"
        colour_family: 1
        enabled: toolbar.has_selection && !toolbar.busy && !toolbar.at_network_list
        onPressed: toolbar.window.delete_selected()
    }
    SharesToolbarButton {
        objectName: "toolbar_new"
        x: 520
        caption: "New"
        icon: "newfolder"
        colour_family: 1
        enabled: !toolbar.busy && !toolbar.at_network_list
        onPressed: {
            toolbar.window.new_folder_name = ""
            toolbar.window.dialog_kind = "folder"
        }
    }
    SharesToolbarButton {
        objectName: "toolbar_open"
        x: 594
        caption: "Open"
        icon: "open"
        colour_family: 2
        enabled: !toolbar.busy && !toolbar.at_network_list
        onPressed: {
            toolbar.window.open_in_file_manager()
            toolbar.window.focus_key_scope()
        }
    }
    SharesToolbarButton {
        objectName: "toolbar_sign_in"
        x: 668
        caption: toolbar.signed_in ? "Switch" : "Sign in"
        icon: "signin"
        colour_family: 2
        shown: toolbar.window.on_other_computer
        enabled: toolbar.window.on_other_computer && !toolbar.busy
        onPressed: toolbar.window.open_sign_in()
    }
    SharesToolbarButton {
        objectName: "toolbar_sign_out"
        x: 730
        caption: "Sign out"
        icon: "signout"
        colour_family: 2
        shown: toolbar.window.on_other_computer && toolbar.signed_in
        enabled: toolbar.window.on_other_computer && toolbar.signed_in && !toolbar.busy
        onPressed: toolbar.window.sign_out()
    }
    SharesToolbarButton {
        objectName: "toolbar_share_folder"
        x: toolbar.width - 232
        button_width: 92
        caption: "Share a Folder"
        icon: "sharefolder"
        colour_family: 3
        onPressed: toolbar.window.share_a_folder()
    }
    SharesToolbarButton {
        objectName: "toolbar_view"
        x: toolbar.width - 136
        caption: toolbar.view_caption(toolbar.window.view_mode)
        icon: "view" + toolbar.window.view_mode
        colour_family: 3
        enabled: !toolbar.at_network_list
        onPressed: {
            toolbar.window.view_mode = toolbar.next_view_mode(toolbar.window.view_mode)
            toolbar.window.focus_key_scope()
        }
    }
    SharesToolbarButton {
        objectName: "toolbar_folders"
        x: toolbar.width - 70
        caption: "Folders"
        icon: "tree"
        colour_family: 3
        toggled: toolbar.window.sidebar_visible
        onPressed: {
            toolbar.window.sidebar_visible = !toolbar.window.sidebar_visible
            toolbar.window.focus_key_scope()
        }
    }
}
