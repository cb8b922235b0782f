import QtQuick
import Zorvik
import Zorvik.Native

// The Share a Folder page: four cards in one scrolling column (this computer's sharing state, the folders it shares,
// the form that shares another, and the folders other computers share). It only binds: everything shown is an input,
// the form's values are linked both ways by the frame, and every action is a signal.
// No "ComponentBehavior: Bound" (see NetTroubleshootingPage.qml): ids used inside delegates say so for qmllint.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property string sharing_state_text: ""
    property bool sharing_ready: false
    property bool sharing_checked: false
    property bool sharing_setup_busy: false
    property RowListModel my_share_rows: null
    property string share_folder_path: ""
    property string share_name: ""
    property bool sharing_on_windows: false
    property bool share_for_everyone: false
    property bool share_allow_changes: false
    property bool share_busy: false
    property string share_message: ""
    property bool share_message_ok: false
    property bool share_search_busy: false
    property RowListModel network_share_rows: null
    property string share_search_text: ""

    readonly property real column_width: Math.max(0, page.page_width - 62)
    readonly property real cell_width: Math.max(0, page.page_width - 90)
    readonly property real visible_height: Math.max(0, page.page_height - 132)
    readonly property int my_share_count: page.my_share_rows ? page.my_share_rows.count : 0

    signal sharing_setup_requested
    signal choose_share_folder
    signal share_folder_requested
    signal share_search_requested
    signal make_sharing_account
    signal open_in_file_manager(string location)
    signal share_computer_toggled(string computer)
    signal ask_stop_sharing(string share_name)

    width: page.page_width
    height: page.page_height

    Flickable {
        id: scroll_area

        objectName: "share_folder_scroll_area"
        x: 24
        y: 116
        width: page.column_width
        height: page.visible_height
        clip: true
        contentWidth: page.column_width
        contentHeight: card_column.height + 40
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: card_column

            objectName: "share_folder_column"
            width: page.column_width
            spacing: 14

            ShareCard {
                objectName: "sharing_state_card"
                width: page.column_width
                color: Themed.background(214.7, 0.076, 0.976, 1)
                border.color: Themed.background(216, 0.196, 0.902, 1)

                SharingHeading {
                    objectName: "sharing_state_heading"
                    width: page.cell_width
                    text: "Sharing on this computer"
                    color: "#1f3d6b"
                }

                SharingStatusBox {
                    objectName: "sharing_status_box"
                    width: page.cell_width
                    ready: page.sharing_ready && page.sharing_checked
                    sentence: page.sharing_state_text
                    button_text: page.sharing_setup_busy ? "Setting up..." : "Set up sharing"
                    button_enabled: !page.sharing_setup_busy
                    onButton_clicked: page.sharing_setup_requested()
                }

                Loader {
                    objectName: "sharing_setup_busy_slot"
                    width: page.cell_width
                    active: page.sharing_setup_busy
                    visible: active

                    sourceComponent: BusyBar {
                        objectName: "sharing_setup_busy_bar"
                        height: 4
                        busy: true
                    }
                }
            }

            ShareCard {
                objectName: "my_shares_card"
                width: page.column_width
                color: Themed.background(137.1, 0.058, 0.949, 1)
                border.color: Themed.background(140, 0.166, 0.851, 1)

                SharingHeading {
                    objectName: "my_shares_heading"
                    width: page.cell_width
                    text: "Shared from this computer"
                    color: Themed.text(137, 0.88, 0.361, 1)
                }

                Repeater {
                    model: page.my_share_rows

                    LocalShareRow {
                        required property var model
                        required property int index

                        objectName: "local_share_row_" + index
                        width: page.cell_width // qmllint disable unqualified
                        share_name: model.share_name
                        folder_path: model.folder_path
                        access_text: model.access_text
                        can_stop: model.share_flag
                        onOpen_requested: location => page.open_in_file_manager(location) // qmllint disable unqualified
                        onStop_requested: name => page.ask_stop_sharing(name) // qmllint disable unqualified
                    }
                }

                Loader {
                    objectName: "no_local_shares_slot"
                    width: page.cell_width
                    height: 54
                    active: page.my_share_count === 0
                    visible: active

                    sourceComponent: PlainLabel {
                        objectName: "no_local_shares_note"
                        text: "Nothing is shared from this computer yet."
                        font.pixelSize: 13
                        color: Themed.text(142.5, 0.151, 0.416, 1)
                    }
                }
            }

            ShareFolderForm {
                objectName: "share_form_card"
                width: page.column_width
                folder_path: page.share_folder_path
                share_name: page.share_name
                sharing_on_windows: page.sharing_on_windows
                for_everyone: page.share_for_everyone
                allow_changes: page.share_allow_changes
                busy: page.share_busy
                message: page.share_message
                message_ok: page.share_message_ok
                onFolder_edited: text => page.share_folder_path = text
                onName_edited: text => page.share_name = text
                onFor_everyone_flipped: on => page.share_for_everyone = on
                onAllow_changes_flipped: on => page.share_allow_changes = on
                onChoose_requested: page.choose_share_folder()
                onShare_requested: page.share_folder_requested()
                onMake_account_requested: page.make_sharing_account()
            }

            ShareCard {
                objectName: "network_shares_card"
                width: page.column_width
                color: Themed.background(256, 0.061, 0.969, 1)
                border.color: Themed.background(255, 0.155, 0.91, 1)

                Item {
                    objectName: "network_shares_header"
                    width: page.cell_width
                    height: 36

                    SharingHeading {
                        objectName: "network_shares_heading"
                        y: 1
                        height: 34
                        text: "Folders shared by other computers"
                        verticalAlignment: Text.AlignVCenter
                        color: "#3d2f6b"
                    }

                    PushButton {
                        objectName: "network_shares_button"
                        x: page.cell_width - 150
                        y: 1
                        width: 150
                        primary: false
                        text: page.share_search_busy ? "Looking..." : "Look again"
                        enabled: !page.share_search_busy
                        onClicked: page.share_search_requested()
                    }
                }

                Loader {
                    objectName: "network_shares_busy_slot"
                    width: page.cell_width
                    active: page.share_search_busy
                    visible: active

                    sourceComponent: BusyBar {
                        objectName: "network_shares_busy_bar"
                        height: 4
                        busy: true
                    }
                }

                Repeater {
                    model: page.network_share_rows

                    NetworkShareComputer {
                        width: page.cell_width // qmllint disable unqualified
                        onToggled: address => page.share_computer_toggled(address) // qmllint disable unqualified
                        onOpen_requested: location => page.open_in_file_manager(location) // qmllint disable unqualified
                    }
                }

                Loader {
                    objectName: "network_shares_note_slot"
                    width: page.cell_width
                    active: page.share_search_text !== ""
                    visible: active

                    sourceComponent: PlainLabel {
                        objectName: "network_shares_note"
                        text: page.share_search_text // qmllint disable unqualified
                        font.pixelSize: 12
                        wrapMode: Text.WordWrap
                        color: Themed.text(142.5, 0.151, 0.416, 1)
                    }
                }
            }
        }
    }

    PageScrollBar {
        objectName: "share_folder_scroll_bar"
        x: page.page_width - 35
        y: 116
        height: page.visible_height
        view: scroll_area
    }
}
