import QtQuick
import Zorvik.Native

// No "ComponentBehavior: Bound" here: Qt 6.4's Loader makes its item in a context of its own, which a bound component
// refuses, so the page slots would stay empty.
// Without it qmllint reads ids used inside delegates and slot components as unqualified: those lines say so.
// The main window: its root declares the whole public interface (properties and callbacks) that the application
// reaches through lib::MainWindow; the frame around the pages is drawn here, the pages and dialogs fill the slots.
Window {
    id: root

    // Frame and navigation, status header, admin states, settings switches, looks, help
    property int main_page: Page.Status
    property int task_page: Page.NoPage
    property bool task_open: false
    property string task_title: ""
    property string notice_text: ""
    property bool scanning: false
    property bool about_open: false
    property string version_text: "0.1"
    property bool connected: true
    property string connection_word: "Connected"
    property string network_name: "Primary Network"
    property int admin_state: 0
    property string admin_state_text: ""
    property bool link_password_set: false
    property string link_password_text: ""
    property bool external_ip: true
    property bool probe: true
    property string trace_service_name: ""
    property bool show_offline: false
    property bool alert_sounds: true
    property bool start_at_login: false
    property bool stars_anim: false
    property string theme_name: "green"
    property string pad_style: ""
    property string folder_style: ""
    property bool eye_protection: false
    property RowListModel theme_choices: null
    property RowListModel folder_style_choices: null
    property string map_background: ""
    property string help_topic: ""
    property string help_title: ""
    property RowListModel help_paragraphs: null
    property real help_text_height: 0

    // Confirmation and password dialog, share sign-in, stop-sharing and Link port questions
    property string dialog_mode: ""
    property string dialog_title: ""
    property string dialog_text: ""
    property int dialog_text_lines: 0
    property string dialog_label1: ""
    property string dialog_label2: ""
    property string dialog_label3: ""
    property string dialog_entry1: ""
    property string dialog_entry2: ""
    property string dialog_entry3: ""
    property bool dialog_first_masked: true
    property int dialog_extra_entries: 0
    property int dialog_min_length: 6
    property string dialog_ok_text: "OK"
    property string dialog_extra_text: ""
    property string dialog_cancel_text: "Cancel"
    property string dialog_shown_value: ""
    property bool dialog_copied: false
    property string dialog_error_text: ""
    property bool dialog_busy: false
    property bool signin_open: false
    property string signin_computer: ""
    property string signin_address: ""
    property string signin_share: ""
    property string signin_user: ""
    property string signin_password: ""
    property bool signin_remember: false
    property string signin_message: ""
    property bool signin_busy: false
    property bool keyring_ready: false
    property bool stop_share_open: false
    property string stop_share_name: ""
    property bool link_port_prompt_open: false
    property string link_port_prompt_text: ""

    // Devices, device dialogs, map, history, alerts, changes, advice, Status counts
    property RowListModel network_devices: null
    property RowListModel device_order: null
    property int device_count: 0
    property int offline_device_count: 0
    property RowListModel device_group_rows: null
    property RowListModel group_names: null
    property RowListModel group_rows: null
    property int details_device: -1
    property int rename_device: -1
    property string rename_text: ""
    property int picture_choice: -1
    property int group_chooser_device: -1
    property string group_chooser_text: ""
    property string history_view: "time"
    property RowListModel history_stats: null
    property RowListModel history_device_rows: null
    property string history_empty_text: ""
    property RowListModel alert_rows: null
    property RowListModel issue_rows: null
    property RowListModel change_rows: null
    property string change_summary_text: ""
    property RowListModel advice_rows: null
    property RowListModel computer_firewall_rows: null
    property int online_count: 0
    property int untrusted_count: 0
    property int intruder_count: 0
    property string trusted_text: ""

    // Net Access Control, Add a Device, Wi-Fi Defence
    property RowListModel access_rows: null
    property string access_summary_text: ""
    property bool access_pause_running: false
    property int router_index: -1
    property string router_maker_name: ""
    property string router_steps_text: ""
    property int add_step: 0
    property bool add_by_cable: false
    property bool add_kind_cable_ok: false
    property string add_title_text: ""
    property RowListModel add_steps: null
    property RowListModel add_tips: null
    property RowListModel add_new_devices: null
    property string wifi_network_name: ""
    property string wifi_security_text: ""
    property bool wifi_password_shown: false
    property string wifi_password_text: ""
    property string wifi_join_code: ""
    property bool wifi_secret_busy: false
    property string wifi_secret_message: ""
    property bool wifi_review_busy: false
    property string wifi_review_text: ""
    property string wifi_review_done_text: ""
    property RowListModel wifi_review_list: null
    property bool password_check_busy: false
    property bool password_check_ok: false
    property string password_check_text: ""
    property RowListModel unapproved_device_list: null
    property RowListModel router_checklist: null

    // Connection checks, Internet test and tools, wired ports, Wi-Fi, firewall, Link
    property bool status_check_busy: false
    property RowListModel status_check_list: null
    property string status_check_text: ""
    property bool lan_check_busy: false
    property RowListModel lan_check_list: null
    property string lan_check_text: ""
    property string lan_check_done_text: ""
    property bool internet_check_busy: false
    property string internet_state: "untested"
    property string internet_verdict: ""
    property string internet_provider: ""
    property string public_address: ""
    property string isp_gateway: ""
    property string dns_used: ""
    property RowListModel dns_server_rows: null
    property string response_time_text: "-"
    property string download_speed_text: "-"
    property bool tool_busy: false
    property string tool_command_text: ""
    property string tool_output: ""
    property RowListModel wired_port_rows: null
    property bool wifi_busy: false
    property RowListModel wifi_networks: null
    property int wifi_selected: -1
    property string wifi_join_password: ""
    property string wifi_card_text: ""
    property bool wifi_list_failed: false
    property string wifi_message: ""
    property bool firewall_checking: false
    property string firewall_state_text: ""
    property string firewall_checked_text: ""
    property bool firewall_port_open: false
    property bool firewall_off: false
    property bool firewall_may_block: false
    property string firewall_alert_text: ""
    property bool firewall_busy: false
    // What only the Link page shows, in one object the application owns (lib::LinkPageState).
    property LinkPageState link_page_state: null
    // What only the Map page shows, in one object the application owns (lib::MapPageState).
    property MapPageState map_page_state: null

    // Folder sharing, shared folders, printers
    property string share_folder_path: ""
    property string share_name: ""
    property bool share_allow_changes: true
    property bool share_for_everyone: false
    property bool share_busy: false
    property string share_message: ""
    property bool share_message_ok: false
    property RowListModel my_share_rows: null
    property bool sharing_ready: false
    property bool sharing_checked: false
    property string sharing_state_text: ""
    property bool sharing_setup_busy: false
    property bool sharing_on_windows: Qt.platform.os === "windows"
    property string user_name: ""
    property bool sharing_check_busy: false
    property RowListModel sharing_check_list: null
    property string sharing_check_text: ""
    property string own_computer_name: ""
    property RowListModel share_groups: null
    property RowListModel network_share_rows: null
    property bool share_search_busy: false
    property string share_search_text: ""
    property int shared_selected_computer: -1
    property int shared_selected_folder: -1
    property bool printing_ready: false
    property string printer_status_text: ""
    property RowListModel printer_list: null
    property RowListModel network_printer_list: null
    property bool printer_search_busy: false
    property string printer_search_text: ""
    property bool printer_busy: false
    property string printer_message: ""
    property bool printer_message_ok: false
    property bool printer_setup_busy: false

    // Callbacks: the application installs one handler on each (password_hint is a function, it has a result)
    signal access_rule_cycled(int device)
    signal access_curfew_cycled(int device)
    signal access_pause_toggled(int device)
    signal access_done_toggled(int device)
    signal pause_everyone_toggled()
    signal add_kind_chosen(string kind, bool by_cable)
    signal add_device_reset()
    signal device_trust_marked(int device)
    signal wifi_details_load()
    signal wifi_password_show()
    signal wifi_password_hide()
    signal wifi_review_requested()
    signal wifi_password_check_requested()
    signal device_renamed(int device, string name)
    signal device_group_chosen(int device, string group)
    signal device_picture_chosen(int device, string kind)
    signal device_trust_toggled(int device)
    signal device_intruder_toggled(int device)
    signal device_connection_toggled(int device)
    signal remove_device(int device)
    signal device_page_opened(int device)
    signal group_added(string name)
    signal group_removed(string name)
    signal group_renamed(string old_name, string new_name)
    signal map_group_toggled(string group)
    signal map_show_chosen(int filter)
    signal show_offline_changed(bool on)
    signal refresh_requested()
    signal status_check_requested()
    signal lan_check_requested()
    signal wired_check_requested()
    signal internet_test_requested()
    signal tool_requested(string tool, string target)
    signal wifi_list_requested()
    signal wifi_join(int network, string password)
    signal firewall_check_requested()
    signal firewall_turn_on()
    signal firewall_allow_link()
    signal firewall_alert_changed(string alert)
    signal external_ip_changed(bool on)
    signal probe_changed(bool on)
    signal make_link(string name)
    signal join_link_requested(string address, string link_name)
    signal leave_link()
    signal join_request_approved(int request)
    signal join_request_denied(int request)
    signal remove_linked_computer(int computer)
    signal link_search_requested()
    signal link_port_check_requested()
    signal joinable_links_requested()
    signal link_port_answered(bool open)
    signal choose_share_folder()
    signal share_folder_requested()
    signal stop_share(string share_name)
    signal make_sharing_account()
    signal sharing_setup_requested()
    signal sharing_state_requested()
    signal fix_sharing_problems()
    signal share_search_requested()
    signal share_computer_toggled(string computer)
    signal browse_folder(string computer, string share, string folder, string address, string path, bool local)
    signal open_in_file_manager(string location)
    signal sign_in(string computer, string share, string password, string user, bool remember, string address)
    signal sign_out(string computer, string share, string address)
    signal keyring_helper_install()
    signal printers_refresh()
    signal printer_search_requested()
    signal printer_sharing_changed(string printer, bool shared)
    signal printer_sharing_on_requested()
    signal printing_setup_requested()
    signal network_printer_added(int printer)
    signal network_printer_removed(int printer)
    signal printer_removed(string printer)
    signal test_page_requested(string printer)
    signal admin_action(string action)
    signal dialog_first_pressed()
    signal dialog_second_pressed()
    signal dialog_closed()
    signal start_at_login_changed(bool on)
    signal alert_sounds_changed(bool on)
    signal stars_anim_changed(bool on)
    signal theme_chosen(string theme_id)
    signal folder_style_chosen(string colour_id)
    signal pad_style_chosen(string colour_id)
    signal bright_eye_changed(bool on)
    signal button_style_chosen(int style)
    signal main_button_style_chosen(int style)
    signal map_background_chosen(string name)
    signal looks_reset()
    signal desktop_icons_requested()
    signal help_document_opened(string topic_id)
    signal support_link_opened(string link_id)

    // Plumbing for the callbacks that give a result; set by the facade.
    property WindowResultCallbacks result_callbacks: null
    // Counts installs of the password_hint handler, so a binding that calls it is evaluated again on each one.
    property int password_hint_handlers: 0
    // The window's look values, for the facade.
    readonly property QtObject looks: Looks

    // The firewall warning counts as an alert although it is not a row of alert_rows.
    readonly property int alert_count: Math.min((alert_rows ? alert_rows.count : 0) + (firewall_alert_text !== "" ? 1 : 0),
                                                2147483647)
    readonly property real row_width: width - 24
    readonly property var page_titles: ["Network Tasks", "Network Map", "Shares", "Network Status", "Network Guide",
        "Link", "Devices"]
    readonly property var navigation_entries: [
        { glyph: "⚡", label: "Status", group: 0, page: Page.Status },
        { glyph: "⬡", label: "Map", group: 0, page: Page.Map },
        { glyph: "☰", label: "Devices", group: 1, page: Page.Devices },
        { glyph: "⇄", label: "Shares", group: 1, page: Page.Shares },
        { glyph: "☑", label: "Tasks", group: 2, page: Page.Tasks },
        { glyph: "↻", label: "Link", group: 2, page: Page.Link },
        { glyph: "✔", label: "Guide", group: 3, page: Page.Guide }
    ]
    readonly property string page_title: main_page >= 0 && main_page < page_titles.length ? page_titles[main_page] : ""
    readonly property string admin_line_text: admin_state === 0 ? "Admin password not set up"
                                            : admin_state === 1 ? "Viewing only  ·  Admin sign-in"
                                                                : "Signed in as admin  ·  Lock"

    function password_hint(password, min_length) {
        if (!root.result_callbacks || root.password_hint_handlers === 0)
            return ""
        return root.result_callbacks.password_hint(password, min_length)
    }

    // The task frame leads back to the page the user came from; the Tasks page itself is never stored. The task is
    // set before the page is shown, so a Tasks page made by this shows the frame fully in at once.
    function open_task_page_by_title(title) {
        if (root.main_page !== Page.Tasks)
            root.task_page = root.main_page
        root.task_title = title
        root.task_open = true
        root.main_page = Page.Tasks
    }

    function open_help() {
        if (root.main_page !== Page.Tasks)
            root.task_page = root.main_page
        root.help_topic = ""
        root.task_title = "Help & Info"
        root.task_open = true
        root.main_page = Page.Tasks
    }

    function ask_stop_sharing(share_name) {
        root.stop_share_name = share_name
        root.stop_share_open = true
    }

    // Where a Status tile, an alert or a task tile leads; unknown words fall back to the Status page.
    function open_status_tile_target(target, device) {
        if (target === "device-here") {
            root.details_device = device
        } else if (target === "device") {
            root.task_open = false
            root.main_page = Page.Map
            root.details_device = device
        } else if (target === "settings") {
            root.task_open = false
            root.open_task_page_by_title("Settings")
        } else if (target === "internet") {
            root.task_open = false
            root.main_page = Page.Status
            root.internet_test_requested()
        } else if (target === "computers") {
            root.task_open = false
            root.main_page = Page.Link
        } else {
            root.task_open = false
            root.main_page = Page.Status
        }
    }

    function navigate_to(page) {
        if (page === Page.Tasks)
            root.task_page = Page.NoPage
        root.main_page = page
    }

    function admin_line_clicked() {
        if (root.admin_state === 0)
            root.open_task_page_by_title("Admin & Passwords")
        else if (root.admin_state === 1)
            root.admin_action("signin")
        else
            root.admin_action("lock")
    }

    onMain_pageChanged: {
        if (root.main_page === Page.Link) {
            root.link_port_check_requested()
            root.joinable_links_requested()
        } else if (root.main_page === Page.Shares) {
            root.sharing_state_requested()
            root.share_search_requested()
        }
    }
    onFirewall_alert_textChanged: root.firewall_alert_changed(root.firewall_alert_text)

    title: "Zorvik Network Manager"
    minimumWidth: 900
    minimumHeight: 600
    width: 900
    height: 700
    visible: false
    color: "#1f6b3a"

    // The notice stays 2800 ms plus 45 ms per grapheme; a new text of the same length keeps the running timer.
    Timer {
        id: notice_timer

        objectName: "notice_timer"
        interval: TextMeasure.notice_duration(root.notice_text)
        running: root.notice_text !== ""
        repeat: true
        onTriggered: root.notice_text = ""
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Themed.background(137.2, 0.913, 0.494, 1)
            }
            GradientStop {
                position: 1
                color: Themed.background(138.6, 0.922, 0.302, 1)
            }
        }
    }

    Item {
        id: navigation_row

        objectName: "navigation_row"
        x: 12
        y: 12
        width: root.row_width
        height: 86

        Repeater {
            model: root.navigation_entries

            NavTile {
                required property var modelData
                required property int index

                objectName: "nav_tile_" + modelData.label
                x: 76 * index
                y: 9
                glyph: modelData.glyph
                label: modelData.label
                group: modelData.group
                active: root.main_page === modelData.page // qmllint disable unqualified
                onClicked: root.navigate_to(modelData.page) // qmllint disable unqualified
            }
        }

        Item {
            id: spacer

            x: 532
            width: Math.max(0, root.row_width - 880)
            height: 86
        }

        StatusBlock {
            objectName: "status_block"
            x: spacer.x + spacer.width + 8
            y: 0
            alert_count: root.alert_count
            network_name: root.network_name
            connected: root.connected
            connection_word: root.connection_word
            onSecurity_alerts_clicked: root.open_task_page_by_title("Security & Alerts")
        }
    }

    Item {
        id: page_column

        objectName: "page_column"
        x: 12
        y: 108
        width: root.row_width
        height: Math.max(30, root.height - 146)

        Item {
            id: header_bar

            objectName: "header_bar"
            width: page_column.width
            height: 30
            // Only the top corners are rounded: the box runs on below the bar and is cut off there.
            clip: true

            Rectangle {
                width: header_bar.width
                height: 36
                radius: 6
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Themed.background(141.2, 0.336, 0.561, 1)
                    }
                    GradientStop {
                        position: 1
                        color: Themed.background(141.5, 0.5, 0.416, 1)
                    }
                }
            }

            PlainLabel {
                objectName: "page_title"
                x: 12
                y: (30 - height) / 2
                text: root.page_title
                color: "#ffffff"
                font.pixelSize: 15
            }

            Item {
                objectName: "scan_notice_wrapper"
                width: 0
                height: 0
                clip: !root.scanning

                PlainLabel {
                    objectName: "scan_notice"
                    x: header_bar.width - 580
                    y: (30 - height) / 2
                    width: 255
                    text: "Looking closer at your devices..."
                    horizontalAlignment: Text.AlignRight
                    color: Themed.text(134.3, 0.188, 0.961, 1)
                    font.pixelSize: 12
                }
            }

            Row {
                objectName: "button_row"
                x: header_bar.width - 18 - width
                height: 30
                spacing: 26

                Repeater {
                    model: ["Admin", "Settings", "Help", "Refresh", "About"]

                    PlainLabel {
                        id: caption

                        required property string modelData

                        objectName: "toolbar_" + modelData
                        height: 30
                        text: modelData
                        color: modelData === "Admin"
                               && root.admin_state === 2 ? "#ffe58a" : "#ffffff" // qmllint disable unqualified
                        font.pixelSize: 12
                        verticalAlignment: Text.AlignVCenter

                        MouseArea {
                            width: caption.width
                            height: 30
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                switch (caption.modelData) {
                                case "Admin":
                                    root.open_task_page_by_title("Admin & Passwords") // qmllint disable unqualified
                                    break
                                case "Settings":
                                    root.open_task_page_by_title("Settings")
                                    break
                                case "Help":
                                    root.open_help()
                                    break
                                case "Refresh":
                                    root.refresh_requested()
                                    break
                                case "About":
                                    root.about_open = true
                                    break
                                }
                            }
                        }
                    }
                }
            }
        }

        // Page slots: each page's component is made while its page is shown and dropped when it is left (a small
        // network's map is kept, see the map's slot). The pages but the Status page live in slot files of their own
        // (main/*PageSlot.qml), loaded by address, so their types are read when a page is first shown, not before the
        // first frame.
        Item {
            id: page_host

            objectName: "page_host"
            y: 30
            width: page_column.width
            height: Math.max(0, page_column.height - 30)

            Loader {
                objectName: "tasks_slot"
                anchors.fill: parent
                active: root.main_page === Page.Tasks
                visible: active

                source: "main/TasksPageSlot.qml"
            }
            // A small network's map is kept once it was shown, and shown again as it was: a visit does not make an
            // item for every device and every link again. A large map, a few items drawn from shared pictures, is
            // made on each visit and dropped when it is left.
            Loader {
                id: map_slot

                readonly property bool small_network: root.network_devices !== null
                                                      && root.network_devices.count <= 64
                property bool kept: false

                objectName: "map_slot"
                anchors.fill: parent
                active: root.main_page === Page.Map || (map_slot.kept && map_slot.small_network)
                visible: root.main_page === Page.Map

                source: "main/MapPageSlot.qml"

                onSmall_networkChanged: map_slot.kept = map_slot.small_network && root.main_page === Page.Map
                Connections {
                    target: root

                    function onMain_pageChanged() {
                        if (root.main_page === Page.Map)
                            map_slot.kept = map_slot.small_network
                    }
                }
                Component.onCompleted: map_slot.kept = root.main_page === Page.Map && map_slot.small_network
            }
            Loader {
                objectName: "shares_slot"
                anchors.fill: parent
                active: root.main_page === Page.Shares
                visible: active

                source: "main/SharedFoldersPageSlot.qml"
            }
            Loader {
                objectName: "status_slot"
                anchors.fill: parent
                active: root.main_page === Page.Status
                visible: active

                sourceComponent: status_page_component
            }
            Loader {
                objectName: "devices_slot"
                anchors.fill: parent
                active: root.main_page === Page.Devices
                visible: active

                source: "main/DevicesPageSlot.qml"
            }
            Loader {
                objectName: "guide_slot"
                anchors.fill: parent
                active: root.main_page === Page.Guide
                visible: active

                source: "main/GuidePageSlot.qml"
            }
            Loader {
                objectName: "link_slot"
                anchors.fill: parent
                active: root.main_page === Page.Link
                visible: active

                source: "main/LinkPageSlot.qml"
            }

            // The Status page's inputs are the window's members under the page's own names (docs/names.md).
            Component {
                id: status_page_component

                StatusPage {
                    objectName: "status_page"
                    attention_count: root.alert_count // qmllint disable unqualified
                    firewall_alert: root.firewall_alert_text // qmllint disable unqualified
                    connection_checks: root.status_check_list // qmllint disable unqualified
                    connection_checking: root.status_check_busy // qmllint disable unqualified
                    connection_check_status: root.status_check_text // qmllint disable unqualified
                    intruder_count: root.intruder_count // qmllint disable unqualified
                    untrusted_count: root.untrusted_count // qmllint disable unqualified
                    trusted_summary: root.trusted_text // qmllint disable unqualified
                    devices_online: root.online_count // qmllint disable unqualified
                    network_name: root.network_name // qmllint disable unqualified
                    internet_status: root.connection_word // qmllint disable unqualified
                    response_time_text: root.response_time_text // qmllint disable unqualified
                    download_speed_text: root.download_speed_text // qmllint disable unqualified
                    alert_rows: root.issue_rows // qmllint disable unqualified
                    activity_rows: root.history_stats // qmllint disable unqualified
                    linked_computer_count: root.link_page_state // qmllint disable unqualified
                                           ? root.link_page_state.linked_computers.count : 0
                    page_width: root.width - 12 - 12 // qmllint disable unqualified
                    page_height: page_host.height // qmllint disable unqualified
                    onCheck_connection: root.status_check_requested() // qmllint disable unqualified
                    onOpen_task_page: title => root.open_task_page_by_title(title)
                    onShow_page: page_number => {
                        root.task_open = false
                        root.main_page = page_number
                    }
                    onOpen_target: (target, device) => root.open_status_tile_target(target, device)
                }
            }

        }
    }

    Item {
        id: footer

        objectName: "footer"
        x: 12
        y: root.height - 28
        width: root.row_width
        height: 16

        PlainLabel {
            objectName: "footer_notice"
            y: (16 - height) / 2
            text: "Zorvik Network Manager looks after your home network."
            color: Themed.text(137.8, 0.18, 0.804, 1)
            font.pixelSize: 12
        }

        PlainLabel {
            id: admin_line

            objectName: "admin_line"
            x: footer.width - 330
            y: (16 - height) / 2
            width: 330
            text: root.admin_line_text
            horizontalAlignment: Text.AlignRight
            color: root.admin_state === 2 ? "#ffe58a" : Themed.text(137.8, 0.18, 0.804, 1)
            font.pixelSize: 12

            MouseArea {
                width: 330
                height: admin_line.height
                cursorShape: Qt.PointingHandCursor
                onClicked: root.admin_line_clicked()
            }
        }
    }

    // Overlay slots, drawn over the frame in this order. A dialog slot loads its dialog by address when it opens, so
    // no dialog's types are read at start.
    Loader {
        objectName: "notice_slot"
        anchors.fill: parent
        active: root.notice_text !== ""
        sourceComponent: WindowNotice {
            main_window: root // qmllint disable unqualified
        }
    }
    Loader {
        objectName: "device_details_slot"
        anchors.fill: parent
        active: root.details_device >= 0
        Component.onCompleted: setSource("device_dialogs/DeviceDetailsDialog.qml", { main_window: root })
    }
    Loader {
        objectName: "share_sign_in_slot"
        anchors.fill: parent
        active: root.signin_open
        source: "main/ShareSignInSlot.qml"
    }
    Loader {
        objectName: "stop_sharing_slot"
        anchors.fill: parent
        active: root.stop_share_open
        Component.onCompleted: setSource("sharing/StopSharingDialog.qml", { main_window: root })
    }
    Loader {
        objectName: "device_icon_picker_slot"
        anchors.fill: parent
        active: root.picture_choice >= 0
        Component.onCompleted: setSource("device_dialogs/DeviceIconPicker.qml", { main_window: root })
    }
    Loader {
        objectName: "device_group_chooser_slot"
        anchors.fill: parent
        active: root.group_chooser_device >= 0
        Component.onCompleted: setSource("device_dialogs/DeviceGroupChooser.qml", { main_window: root })
    }
    Loader {
        objectName: "friendly_name_slot"
        anchors.fill: parent
        active: root.rename_device >= 0
        Component.onCompleted: setSource("device_dialogs/FriendlyNameDialog.qml", { main_window: root })
    }
    Loader {
        objectName: "about_slot"
        anchors.fill: parent
        active: root.about_open
        Component.onCompleted: setSource("help/AboutDialog.qml", { main_window: root })
    }
    Loader {
        objectName: "admin_dialog_slot"
        anchors.fill: parent
        active: root.dialog_mode !== ""
        Component.onCompleted: setSource("dialogs/PasswordPromptDialog.qml", { main_window: root })
    }
    // Sized from the window itself, so the backdrop covers it from the first frame on.
    Loader {
        objectName: "link_port_prompt_slot"
        width: root.width
        height: root.height
        active: root.link_port_prompt_open
        Component.onCompleted: setSource("link/LinkPortPrompt.qml", { main_window: root })
    }
}
