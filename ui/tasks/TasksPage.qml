import QtQuick
import Zorvik
import Zorvik.Native

// The Tasks page: the task tiles by topic and, over them, the task frame that hosts one task page at a time. It only
// binds: each input follows the main-window member of the same name (the window makes the links), the two-way ones
// are written back by the window, and every request leaves as a signal the window answers (docs/names.md).
Item {
    id: root

    // The frame: which task page is shown and whether the frame is open (linked both ways with the window).
    property string task_title: ""
    property bool task_open: false
    // The main page the frame leads back to; -1 none.
    property int task_page: -1
    property real page_width: 0
    property real page_height: 0
    property real frame_reveal: root.task_open ? 1 : 0
    // The Net Troubleshooting page's typed target; kept here so it outlives the page.
    property string net_tool_target: ""
    // The Network History page's filter; the frame's own, so it starts again at "all" with a new Tasks page.
    property string history_filter: "all"

    // Two-way with the window, the window's value winning when the link is made.
    property int add_step: 0
    property bool add_by_cable: false
    // The Add a Device page's chosen kind; the frame's own, read by nothing else.
    property string add_chosen_kind: ""
    property string help_topic: ""
    property string history_view: "time"
    property string share_folder_path: ""
    property string share_name: ""
    property bool share_for_everyone: true
    property bool share_allow_changes: false
    property string wifi_join_password: ""
    property int wifi_selected: -1

    // Net Access Control
    property bool access_pause_running: false
    property string router_maker_name: ""
    property RowListModel access_rows: null
    property string router_steps_text: ""
    property string access_summary_text: ""
    property int router_index: -1
    // Add a Device
    property bool wifi_secret_busy: false
    property bool add_kind_cable_ok: false
    property string wifi_secret_message: ""
    property RowListModel add_new_devices: null
    property string wifi_password_text: ""
    property string wifi_join_code: ""
    property bool wifi_password_shown: false
    property string wifi_security_text: ""
    property string wifi_network_name: ""
    property RowListModel add_steps: null
    property RowListModel add_tips: null
    property string add_title_text: ""
    property bool scanning: false
    // Admin & Passwords
    property int admin_state: 0
    property string admin_state_text: ""
    property bool link_password_set: false
    property string link_password_text: ""
    // Security & Alerts
    property int alert_count: 0
    property RowListModel alert_rows: null
    property string firewall_alert_text: ""
    // Appearance
    property bool eye_protection: false
    property string folder_style: ""
    property RowListModel folder_style_choices: null
    property string map_background: ""
    property string pad_style: ""
    property bool stars_anim: false
    property string theme_name: ""
    property RowListModel theme_choices: null
    // Help & Info
    property string help_title: ""
    property RowListModel help_paragraphs: null
    property real help_text_height: 0
    // Settings
    property bool external_ip: false
    property bool probe: false
    property bool alert_sounds: false
    property bool start_at_login: false
    property RowListModel group_rows: null
    property bool firewall_port_open: false
    property bool firewall_may_block: false
    property bool firewall_off: false
    property bool firewall_checking: false
    property bool firewall_busy: false
    property string firewall_state_text: ""
    property string firewall_checked_text: ""
    // Shares Troubleshooting
    property bool sharing_check_busy: false
    property RowListModel sharing_check_list: null
    property string sharing_check_text: ""
    // Network History
    property RowListModel change_rows: null
    property string change_summary_text: ""
    property string history_empty_text: ""
    property RowListModel history_device_rows: null
    // Share a Folder
    property string sharing_state_text: ""
    property bool sharing_ready: false
    property bool sharing_checked: false
    property RowListModel my_share_rows: null
    property RowListModel network_share_rows: null
    property bool share_search_busy: false
    property string share_search_text: ""
    property bool share_busy: false
    property bool sharing_setup_busy: false
    property string share_message: ""
    property bool share_message_ok: false
    property bool sharing_on_windows: false
    // LAN Troubleshooting
    property bool lan_check_busy: false
    property RowListModel lan_check_list: null
    property string lan_check_done_text: ""
    property string lan_check_text: ""
    // Net Troubleshooting
    property bool internet_check_busy: false
    property RowListModel dns_server_rows: null
    property string internet_state: "untested"
    property string internet_verdict: ""
    property string internet_provider: ""
    property string public_address: ""
    property string isp_gateway: ""
    property string dns_used: ""
    property string response_time_text: "-"
    property string download_speed_text: "-"
    property bool tool_busy: false
    property string tool_command_text: ""
    property string tool_output: ""
    // Share a Printer
    property bool printing_ready: false
    property string printer_status_text: ""
    property RowListModel printer_list: null
    property RowListModel network_printer_list: null
    property bool printer_search_busy: false
    property string printer_search_text: ""
    property bool printer_setup_busy: false
    property bool printer_busy: false
    property string printer_message: ""
    property bool printer_message_ok: false
    // The printer whose removal a printer row is asking about: the frame's own, so the question outlives the list.
    property string confirm_remove_printer: ""
    // Wi-Fi Defence
    property bool wifi_review_busy: false
    property RowListModel wifi_review_list: null
    property string wifi_review_done_text: ""
    property string wifi_review_text: ""
    property RowListModel router_checklist: null
    property bool password_check_busy: false
    property bool password_check_ok: false
    property string password_check_text: ""
    property RowListModel unapproved_device_list: null
    // Wi-Fi Connection
    property bool wifi_busy: false
    property bool wifi_list_failed: false
    property string wifi_card_text: ""
    property string wifi_message: ""
    property RowListModel wifi_networks: null
    // Wired Connection
    property RowListModel wired_port_rows: null

    // Network History
    property RowListModel history_stats: null
    // Settings
    property string trace_service_name: ""
    // The Settings page's new group name and its group rows' states (the group renamed or asked about, and the
    // rename box's text): the frame's own, so they outlive the page and start empty with a new Tasks page.
    property string new_group_name: ""
    property string renaming_group: ""
    property string removing_group: ""
    property string group_rename_text: ""

    readonly property var page_names: ["Tasks", "Map", "Shares", "Status", "Guide", "Link", "Devices"]
    readonly property string back_link_text: root.task_page < 0 ? ""
                                             : "‹  Back to " + (root.task_page < root.page_names.length
                                                                ? root.page_names[root.task_page] : "")
    readonly property string security_alerts_title: root.alert_count === 0 ? "Security & Alerts"
                                                                           : "Security & Alerts (" + root.alert_count
                                                                             + ")"
    readonly property string security_alerts_description: root.alert_count === 0
                                                           ? "Nothing needs your attention right now"
                                                           : "See what needs your attention on your network"
    // The modules the Modules page lists.
    readonly property var module_rows: [
        {
            description: "Browse the folders shared by the other computers on your network, copy files between them, and share your own folders.",
            name: "Zorvik Shares",
            note: "Included by default",
            state: "Installed"
        }
    ]

    // Answered by the window itself: the frame's way back, page switches and small window dialogs.
    signal go_back_to_return_page
    signal forget_return_page
    signal open_map_page
    signal open_settings_page
    signal open_tile_target(string target, int device)
    signal show_about
    signal ask_stop_sharing(string share_name)

    // Passed on unchanged to the window's callback of the same name.
    signal lan_check_requested
    signal wired_check_requested
    signal internet_test_requested
    signal tool_requested(string tool, string target)
    signal access_done_toggled(int device)
    signal access_curfew_cycled(int device)
    signal access_rule_cycled(int device)
    signal access_pause_toggled(int device)
    signal pause_everyone_toggled
    signal device_page_opened(int device)
    signal wifi_review_requested
    signal wifi_password_check_requested
    signal device_intruder_toggled(int device)
    signal device_trust_toggled(int device)
    signal wifi_list_requested
    signal wifi_join(int network, string password)
    signal add_device_reset
    signal add_kind_chosen(string kind, bool by_cable)
    signal device_trust_marked(int device)
    signal wifi_details_load
    signal wifi_password_show
    signal wifi_password_hide
    signal refresh_requested
    signal admin_action(string action)
    signal alert_sounds_changed(bool on)
    signal start_at_login_changed(bool on)
    signal probe_changed(bool on)
    signal external_ip_changed(bool on)
    signal desktop_icons_requested
    signal firewall_turn_on
    signal firewall_check_requested
    signal firewall_allow_link
    signal group_added(string name)
    signal group_removed(string name)
    signal group_renamed(string old_name, string new_name)
    signal theme_chosen(string theme_id)
    signal pad_style_chosen(string colour_id)
    signal folder_style_chosen(string colour_id)
    signal map_background_chosen(string name)
    signal main_button_style_chosen(int style)
    signal button_style_chosen(int style)
    signal bright_eye_changed(bool on)
    signal stars_anim_changed(bool on)
    signal looks_reset
    signal help_document_opened(string topic_id)
    signal support_link_opened(string link_id)
    signal sharing_state_requested
    signal share_search_requested
    signal sharing_setup_requested
    signal choose_share_folder
    signal share_folder_requested
    signal make_sharing_account
    signal open_in_file_manager(string location)
    signal share_computer_toggled(string computer)
    signal printers_refresh
    signal printer_search_requested
    signal printing_setup_requested
    signal printer_sharing_on_requested
    signal printer_sharing_changed(string printer, bool shared)
    signal test_page_requested(string printer)
    signal printer_removed(string printer)
    signal network_printer_added(int printer)
    signal network_printer_removed(int printer)
    signal fix_sharing_problems

    // Opens a task and starts the work its page shows first; titles compare exactly, and an unknown one only opens.
    function open_task_page_with_start(title: string) {
        root.task_title = title
        root.task_open = true
        switch (title) {
        case "Net Troubleshooting":
            if (!root.internet_check_busy)
                root.internet_test_requested()
            break
        case "LAN Troubleshooting":
            root.lan_check_requested()
            break
        case "Wired Connection":
            root.wired_check_requested()
            break
        case "Wi-Fi Defence":
            root.wifi_review_requested()
            break
        case "Add a Device":
            root.add_step = 0
            root.add_device_reset()
            break
        case "Wi-Fi Connection":
            root.wifi_selected = -1
            root.wifi_list_requested()
            break
        case "Share a Folder":
            root.sharing_state_requested()
            root.share_search_requested()
            break
        case "Share a Printer":
            root.printers_refresh()
            root.printer_search_requested()
            break
        case "Shares Troubleshooting":
            root.fix_sharing_problems()
            break
        }
    }

    // A page made while a task is open shows the frame fully in at once; only later changes slide it.
    Component.onCompleted: slide_behaviour.enabled = true

    width: root.page_width
    height: root.page_height

    Behavior on frame_reveal {
        id: slide_behaviour

        enabled: false

        NumberAnimation {
            duration: 240
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        }
    }

    Rectangle {
        objectName: "tasks_background"
        width: root.page_width
        height: root.page_height
        radius: 6
        color: PagePalette.page_background
    }

    // The frame's panel slides in from beyond the right edge: the area shows only what lies within the page. The
    // panel rounds its own fill to the page's corners.
    Item {
        id: tile_area

        objectName: "tile_area"
        width: root.page_width
        height: root.page_height
        clip: true

        TaskTileColumns {
            objectName: "tile_columns"
            width: root.page_width
            height: root.page_height
            security_alerts_title: root.security_alerts_title
            security_alerts_description: root.security_alerts_description
            onTile_clicked: title => root.open_task_page_with_start(title)
        }

        TaskFrame {
            objectName: "task_frame"
            tasks: root
        }
    }
}
