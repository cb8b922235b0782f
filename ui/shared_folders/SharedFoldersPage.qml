import QtQuick
import Zorvik
import Zorvik.Native

// The Shared Folders page: the computers and the folders they share on the left, the chosen folder's details and
// three links on the right. The chosen folder's two indexes belong to the window, so the choice outlives the page;
// the page asks for every change through `choose_folder` and never writes them itself.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property RowListModel groups: null
    property bool searching: false
    property string shares_note: ""
    property int selected_group_index: -1
    property int selected_folder_index: -1

    // Counts the groups' rebuilds: the model stays one object and is reset whole.
    property int groups_revision: 0

    readonly property real visible_height: page.page_height - 64
    readonly property var selected_group_row: {
        page.groups_revision
        return page.groups && page.selected_group_index >= 0 ? page.groups.row_at(page.selected_group_index) : ({})
    }
    readonly property var selected_folders: page.selected_group_row.folders ?? null
    readonly property bool folder_selected: {
        page.groups_revision
        return page.selected_folders !== null && page.selected_folder_index >= 0
               && page.selected_folder_index < page.selected_folders.count
    }
    readonly property var selected_folder: page.folder_selected
                                           ? page.selected_folders.row_at(page.selected_folder_index)
                                           : ({
                                                  access: "",
                                                  computer: "",
                                                  comment: "",
                                                  address: "",
                                                  name: "",
                                                  path: "",
                                                  location: "",
                                                  local: false,
                                                  known: false
                                              })

    signal choose_folder(int group_index, int folder_index)
    signal open_folder(string computer, string address, string name, string path, bool local)
    signal open_in_file_manager(string location)
    signal stop_sharing(string name)
    signal sign_in_to_computer(string address, string computer)
    signal sign_out_of_computer(string address, string computer)
    signal share_a_folder
    signal troubleshoot_sharing
    signal look_again

    // A rebuilt list keeps the choice while its indexes still name a folder, else drops it.
    function groups_rebuilt() {
        page.groups_revision += 1
        if (!page.folder_selected && (page.selected_group_index !== -1 || page.selected_folder_index !== -1))
            page.choose_folder(-1, -1)
    }

    width: page.page_width
    height: page.page_height

    onGroupsChanged: page.groups_rebuilt()

    Connections {
        target: page.groups

        function onModelReset() {
            page.groups_rebuilt()
        }
    }

    Rectangle {
        objectName: "shared_folders_background"
        width: page.page_width
        height: page.page_height
        radius: 6
        color: Themed.background(137.1, 0.028, 0.984, 1)
        clip: true

        PillLabel {
            objectName: "shared_folders_header"
            x: 12
            y: 12
            width: page.page_width - 24
            height: 30
            text: ""

            PlainLabel {
                objectName: "shared_folders_title"
                x: 10
                y: (30 - height) / 2
                text: "Shared Folders"
                color: "#ffffffff"
                font.pixelSize: 15
            }
        }

        BusyBar {
            objectName: "shared_folders_busy_bar"
            x: 12
            y: 44
            width: page.page_width - 24
            height: 4
            busy: page.searching
        }

        Flickable {
            id: list_view

            objectName: "shared_folders_list"
            x: 12
            y: 52
            width: page.page_width - 314
            height: page.visible_height
            clip: true
            contentWidth: Math.max(page.page_width - 314, list_column.implicitWidth)
            contentHeight: list_column.implicitHeight + 24
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: list_column

                objectName: "shared_folders_column"
                x: (list_view.contentWidth - (page.page_width - 322)) / 2
                width: page.page_width - 322
                spacing: 6

                Repeater {
                    model: page.groups

                    ShareGroupSection {
                        host: page // qmllint disable unqualified
                    }
                }

                PlainLabel {
                    objectName: "empty_shares_note"
                    width: page.page_width - 322
                    visible: page.groups !== null && page.groups.count === 0 && !page.searching
                    text: "No shared folders were found. Share a folder from this computer with the link on the "
                          + "right, or press Look again."
                    font.pixelSize: 13
                    wrapMode: Text.WordWrap
                    color: Themed.text(142.5, 0.151, 0.416, 1)
                }

                PlainLabel {
                    objectName: "shares_note_line"
                    width: page.page_width - 322
                    visible: page.shares_note !== ""
                    text: page.shares_note
                    font.pixelSize: 12
                    wrapMode: Text.WordWrap
                    color: Themed.text(142.5, 0.151, 0.416, 1)
                }
            }
        }

        PageScrollBar {
            objectName: "shared_folders_scroll_bar"
            x: page.page_width - 299
            y: 52
            height: page.page_height - 64
            view: list_view
        }

        Rectangle {
            objectName: "folder_details_card"
            x: page.page_width - 280
            y: 52
            width: 268
            height: page.folder_selected ? 224 : 80
            radius: 8
            color: "#ffffffff"
            border.width: 1
            border.color: Themed.background(206.9, 0.126, 0.902, 1)

            PlainLabel {
                objectName: "open_folder_hint"
                x: 14
                y: (80 - height) / 2
                width: 240
                visible: !page.folder_selected
                text: "Click a folder to look inside it. It opens in its own window."
                font.pixelSize: 13
                wrapMode: Text.WordWrap
                verticalAlignment: Text.AlignVCenter
                color: Themed.text(142.5, 0.151, 0.416, 1)
            }

            Loader {
                objectName: "folder_details_slot"
                active: page.folder_selected
                visible: active
                sourceComponent: FolderDetailsPanel {
                    host: page // qmllint disable unqualified
                }
            }
        }

        Rectangle {
            objectName: "shares_links_card"
            x: page.page_width - 280
            y: page.folder_selected ? 288 : 144
            width: 268
            height: 118
            radius: 8
            color: "#ffffffff"
            border.width: 1
            border.color: Themed.background(206.9, 0.126, 0.902, 1)

            ActionLink {
                objectName: "share_a_folder_link"
                x: 14
                y: 12
                width: 240
                text: "Share a folder"
                onClicked: page.share_a_folder()
            }

            ActionLink {
                objectName: "troubleshoot_sharing_link"
                x: 14
                y: 40
                width: 240
                text: "Troubleshoot a sharing problem"
                onClicked: page.troubleshoot_sharing()
            }

            ActionLink {
                objectName: "look_again_link"
                x: 14
                y: 68
                width: 240
                enabled: !page.searching
                text: page.searching ? "Looking..." : "Look again"
                onClicked: page.look_again()
            }
        }
    }
}
