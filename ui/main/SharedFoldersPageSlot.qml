import QtQuick
import Zorvik

// The Shared Folders page in its slot of the main window. It has a file of its own and the slot loads it by address
// when the page is first shown, so its types are not read at start. Its inputs are the window's members under the
// page's own names (docs/names.md); the slot makes it in the main window's context, where `root` and `page_host` are
// the window's own.
SharedFoldersPage {
    // qmllint disable unqualified
    objectName: "shared_folders_page"
    page_width: root.width - 12 - 12
    page_height: page_host.height
    groups: root.share_groups
    searching: root.share_search_busy
    shares_note: root.share_search_text
    selected_group_index: root.shared_selected_computer
    selected_folder_index: root.shared_selected_folder
    onChoose_folder: (group_index, folder_index) => {
        root.shared_selected_computer = group_index
        root.shared_selected_folder = folder_index
    }
    onOpen_folder: (computer, address, name, path, local) => root.browse_folder(computer, name, "", address, path,
                                                                                  local)
    onOpen_in_file_manager: location => root.open_in_file_manager(location)
    onStop_sharing: name => root.ask_stop_sharing(name)
    onSign_in_to_computer: (address, computer) => {
        root.signin_address = address
        root.signin_computer = computer
        root.signin_share = ""
        root.signin_password = ""
        root.signin_message = ""
        root.signin_open = true
    }
    onSign_out_of_computer: (address, computer) => root.sign_out(computer, "", address)
    // The two requests go out before the task page replaces this page.
    onShare_a_folder: {
        root.open_task_page_by_title("Share a Folder")
        root.sharing_state_requested()
        root.share_search_requested()
    }
    onTroubleshoot_sharing: {
        root.open_task_page_by_title("Shares Troubleshooting")
        root.fix_sharing_problems()
    }
    onLook_again: {
        root.sharing_state_requested()
        root.share_search_requested()
    }
    // qmllint enable unqualified
}
