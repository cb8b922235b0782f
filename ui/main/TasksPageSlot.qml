import QtQuick
import Zorvik
import Zorvik.Native

// The Tasks page in its slot of the main window. It has a file of its own and the slot loads it by address when the
// page is first shown, so its types are not read at start. Its inputs are the window's members of the same names; the
// slot makes it in the main window's context, where `root` and `page_host` are the window's own. The two-way inputs are
// written back here and follow the window through Binding elements, so a write on either side reaches both.
TasksPage {
    id: tasks_page

    // qmllint disable unqualified
    objectName: "tasks_page"
    page_width: root.width - 12 - 12
    page_height: page_host.height
    access_pause_running: root.access_pause_running
    router_maker_name: root.router_maker_name
    access_rows: root.access_rows
    router_steps_text: root.router_steps_text
    access_summary_text: root.access_summary_text
    router_index: root.router_index
    wifi_secret_busy: root.wifi_secret_busy
    add_kind_cable_ok: root.add_kind_cable_ok
    wifi_secret_message: root.wifi_secret_message
    add_new_devices: root.add_new_devices
    wifi_password_text: root.wifi_password_text
    wifi_join_code: root.wifi_join_code
    wifi_password_shown: root.wifi_password_shown
    wifi_security_text: root.wifi_security_text
    wifi_network_name: root.wifi_network_name
    add_steps: root.add_steps
    add_tips: root.add_tips
    add_title_text: root.add_title_text
    scanning: root.scanning
    admin_state: root.admin_state
    admin_state_text: root.admin_state_text
    link_password_set: root.link_password_set
    link_password_text: root.link_password_text
    alert_count: root.alert_count
    alert_rows: root.alert_rows
    firewall_alert_text: root.firewall_alert_text
    eye_protection: root.eye_protection
    folder_style: root.folder_style
    folder_style_choices: root.folder_style_choices
    map_background: root.map_background
    pad_style: root.pad_style
    stars_anim: root.stars_anim
    theme_name: root.theme_name
    theme_choices: root.theme_choices
    help_title: root.help_title
    help_paragraphs: root.help_paragraphs
    help_text_height: root.help_text_height
    external_ip: root.external_ip
    probe: root.probe
    alert_sounds: root.alert_sounds
    start_at_login: root.start_at_login
    group_rows: root.group_rows
    firewall_port_open: root.firewall_port_open
    firewall_may_block: root.firewall_may_block
    firewall_off: root.firewall_off
    firewall_checking: root.firewall_checking
    firewall_busy: root.firewall_busy
    firewall_state_text: root.firewall_state_text
    firewall_checked_text: root.firewall_checked_text
    sharing_check_busy: root.sharing_check_busy
    sharing_check_list: root.sharing_check_list
    sharing_check_text: root.sharing_check_text
    change_rows: root.change_rows
    change_summary_text: root.change_summary_text
    history_empty_text: root.history_empty_text
    history_device_rows: root.history_device_rows
    sharing_state_text: root.sharing_state_text
    sharing_ready: root.sharing_ready
    sharing_checked: root.sharing_checked
    my_share_rows: root.my_share_rows
    network_share_rows: root.network_share_rows
    share_search_busy: root.share_search_busy
    share_search_text: root.share_search_text
    share_busy: root.share_busy
    sharing_setup_busy: root.sharing_setup_busy
    share_message: root.share_message
    share_message_ok: root.share_message_ok
    sharing_on_windows: root.sharing_on_windows
    lan_check_busy: root.lan_check_busy
    lan_check_list: root.lan_check_list
    lan_check_done_text: root.lan_check_done_text
    lan_check_text: root.lan_check_text
    internet_check_busy: root.internet_check_busy
    dns_server_rows: root.dns_server_rows
    internet_state: root.internet_state
    internet_verdict: root.internet_verdict
    internet_provider: root.internet_provider
    public_address: root.public_address
    isp_gateway: root.isp_gateway
    dns_used: root.dns_used
    response_time_text: root.response_time_text
    download_speed_text: root.download_speed_text
    tool_busy: root.tool_busy
    tool_command_text: root.tool_command_text
    tool_output: root.tool_output
    printing_ready: root.printing_ready
    printer_status_text: root.printer_status_text
    printer_list: root.printer_list
    network_printer_list: root.network_printer_list
    printer_search_busy: root.printer_search_busy
    printer_search_text: root.printer_search_text
    printer_setup_busy: root.printer_setup_busy
    printer_busy: root.printer_busy
    printer_message: root.printer_message
    printer_message_ok: root.printer_message_ok
    wifi_review_busy: root.wifi_review_busy
    wifi_review_list: root.wifi_review_list
    wifi_review_done_text: root.wifi_review_done_text
    wifi_review_text: root.wifi_review_text
    router_checklist: root.router_checklist
    password_check_busy: root.password_check_busy
    password_check_ok: root.password_check_ok
    password_check_text: root.password_check_text
    unapproved_device_list: root.unapproved_device_list
    wifi_busy: root.wifi_busy
    wifi_list_failed: root.wifi_list_failed
    wifi_card_text: root.wifi_card_text
    wifi_message: root.wifi_message
    wifi_networks: root.wifi_networks
    wired_port_rows: root.wired_port_rows
    task_page: root.task_page
    onTask_titleChanged: root.task_title = tasks_page.task_title
    onTask_openChanged: root.task_open = tasks_page.task_open
    onAdd_stepChanged: root.add_step = tasks_page.add_step
    onAdd_by_cableChanged: root.add_by_cable = tasks_page.add_by_cable
    onHelp_topicChanged: root.help_topic = tasks_page.help_topic
    onHistory_viewChanged: root.history_view = tasks_page.history_view
    onShare_folder_pathChanged: root.share_folder_path = tasks_page.share_folder_path
    onShare_nameChanged: root.share_name = tasks_page.share_name
    onShare_for_everyoneChanged: root.share_for_everyone = tasks_page.share_for_everyone
    onShare_allow_changesChanged: root.share_allow_changes = tasks_page.share_allow_changes
    onWifi_join_passwordChanged: root.wifi_join_password = tasks_page.wifi_join_password
    onWifi_selectedChanged: root.wifi_selected = tasks_page.wifi_selected
    onGo_back_to_return_page: {
        root.task_open = false
        root.main_page = root.task_page
        root.task_page = Page.NoPage
    }
    onForget_return_page: root.task_page = Page.NoPage
    onOpen_map_page: {
        root.task_open = false
        root.main_page = Page.Map
    }
    onOpen_settings_page: {
        root.task_title = "Settings"
        root.task_open = true
    }
    onOpen_tile_target: (target, device) => root.open_status_tile_target(target, device)
    onShow_about: root.about_open = true
    onAsk_stop_sharing: share_name => root.ask_stop_sharing(share_name)
    onLan_check_requested: root.lan_check_requested()
    onWired_check_requested: root.wired_check_requested()
    onInternet_test_requested: root.internet_test_requested()
    onTool_requested: (tool, target) => root.tool_requested(tool, target)
    onAccess_done_toggled: (device) => root.access_done_toggled(device)
    onAccess_curfew_cycled: (device) => root.access_curfew_cycled(device)
    onAccess_rule_cycled: (device) => root.access_rule_cycled(device)
    onAccess_pause_toggled: (device) => root.access_pause_toggled(device)
    onPause_everyone_toggled: root.pause_everyone_toggled()
    onDevice_page_opened: (device) => root.device_page_opened(device)
    onWifi_review_requested: root.wifi_review_requested()
    onWifi_password_check_requested: root.wifi_password_check_requested()
    onDevice_intruder_toggled: (device) => root.device_intruder_toggled(device)
    onDevice_trust_toggled: (device) => root.device_trust_toggled(device)
    onWifi_list_requested: root.wifi_list_requested()
    onWifi_join: (network, password) => root.wifi_join(network, password)
    onAdd_device_reset: root.add_device_reset()
    onAdd_kind_chosen: (kind, by_cable) => root.add_kind_chosen(kind, by_cable)
    onDevice_trust_marked: (device) => root.device_trust_marked(device)
    onWifi_details_load: root.wifi_details_load()
    onWifi_password_show: root.wifi_password_show()
    onWifi_password_hide: root.wifi_password_hide()
    onRefresh_requested: root.refresh_requested()
    onAdmin_action: (action) => root.admin_action(action)
    onAlert_sounds_changed: (on) => root.alert_sounds_changed(on)
    onStart_at_login_changed: (on) => root.start_at_login_changed(on)
    onProbe_changed: (on) => root.probe_changed(on)
    onExternal_ip_changed: (on) => root.external_ip_changed(on)
    onDesktop_icons_requested: root.desktop_icons_requested()
    onFirewall_turn_on: root.firewall_turn_on()
    onFirewall_check_requested: root.firewall_check_requested()
    onFirewall_allow_link: root.firewall_allow_link()
    onGroup_added: (name) => root.group_added(name)
    onGroup_removed: (name) => root.group_removed(name)
    onGroup_renamed: (old_name, new_name) => root.group_renamed(old_name, new_name)
    onTheme_chosen: (theme_id) => root.theme_chosen(theme_id)
    onPad_style_chosen: (colour_id) => root.pad_style_chosen(colour_id)
    onFolder_style_chosen: (colour_id) => root.folder_style_chosen(colour_id)
    onMap_background_chosen: (name) => root.map_background_chosen(name)
    onMain_button_style_chosen: (style) => root.main_button_style_chosen(style)
    onButton_style_chosen: (style) => root.button_style_chosen(style)
    onBright_eye_changed: (on) => root.bright_eye_changed(on)
    onStars_anim_changed: (on) => root.stars_anim_changed(on)
    onLooks_reset: root.looks_reset()
    onHelp_document_opened: (topic_id) => root.help_document_opened(topic_id)
    onSupport_link_opened: (link_id) => root.support_link_opened(link_id)
    onSharing_state_requested: root.sharing_state_requested()
    onShare_search_requested: root.share_search_requested()
    onSharing_setup_requested: root.sharing_setup_requested()
    onChoose_share_folder: root.choose_share_folder()
    onShare_folder_requested: root.share_folder_requested()
    onMake_sharing_account: root.make_sharing_account()
    onOpen_in_file_manager: (location) => root.open_in_file_manager(location)
    onShare_computer_toggled: (computer) => root.share_computer_toggled(computer)
    onPrinters_refresh: root.printers_refresh()
    onPrinter_search_requested: root.printer_search_requested()
    onPrinting_setup_requested: root.printing_setup_requested()
    onPrinter_sharing_on_requested: root.printer_sharing_on_requested()
    onPrinter_sharing_changed: (printer, shared) => root.printer_sharing_changed(printer, shared)
    onTest_page_requested: (printer) => root.test_page_requested(printer)
    onPrinter_removed: (printer) => root.printer_removed(printer)
    onNetwork_printer_added: (printer) => root.network_printer_added(printer)
    onNetwork_printer_removed: (printer) => root.network_printer_removed(printer)
    onFix_sharing_problems: root.fix_sharing_problems()
    history_stats: root.history_stats
    trace_service_name: root.trace_service_name

    Binding {
        target: tasks_page
        property: "task_title"
        value: root.task_title // qmllint disable unqualified
    }

    Binding {
        target: tasks_page
        property: "task_open"
        value: root.task_open // qmllint disable unqualified
    }

    Binding {
        target: tasks_page
        property: "add_step"
        value: root.add_step // qmllint disable unqualified
    }

    Binding {
        target: tasks_page
        property: "add_by_cable"
        value: root.add_by_cable // qmllint disable unqualified
    }

    Binding {
        target: tasks_page
        property: "help_topic"
        value: root.help_topic // qmllint disable unqualified
    }

    Binding {
        target: tasks_page
        property: "history_view"
        value: root.history_view // qmllint disable unqualified
    }

    Binding {
        target: tasks_page
        property: "share_folder_path"
        value: root.share_folder_path // qmllint disable unqualified
    }

    Binding {
        target: tasks_page
        property: "share_name"
        value: root.share_name // qmllint disable unqualified
    }

    Binding {
        target: tasks_page
        property: "share_for_everyone"
        value: root.share_for_everyone // qmllint disable unqualified
    }

    Binding {
        target: tasks_page
        property: "share_allow_changes"
        value: root.share_allow_changes // qmllint disable unqualified
    }

    Binding {
        target: tasks_page
        property: "wifi_join_password"
        value: root.wifi_join_password // qmllint disable unqualified
    }

    Binding {
        target: tasks_page
        property: "wifi_selected"
        value: root.wifi_selected // qmllint disable unqualified
    }
}
