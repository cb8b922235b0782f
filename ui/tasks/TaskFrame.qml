import QtQuick
import Zorvik

// The task frame: a panel that slides in from the right over the tiles and hosts the task page of the shown title
// under a green header with the way back. It is drawn only while it is at least partly in.
Item {
    id: root

    // The Tasks page it belongs to: the hosted pages read its members and raise its requests.
    property var tasks: null

    readonly property real page_width: root.tasks ? root.tasks.page_width : 0
    readonly property real page_height: root.tasks ? root.tasks.page_height : 0
    readonly property string title: root.tasks ? root.tasks.task_title : ""
    readonly property bool has_back_link: root.tasks !== null && root.tasks.back_link_text !== ""
    // Titles compare exactly: a different letter case or a trailing blank names no page.
    readonly property var served_titles: [
        "LAN Troubleshooting",
        "Net Troubleshooting",
        "Wired Connection",
        "Wi-Fi Connection",
        "Wi-Fi Defence",
        "Security & Alerts",
        "Network History",
        "Net Access Control",
        "Settings",
        "Admin & Passwords",
        "Appearance",
        "Modules",
        "Help & Info",
        "Add a Device",
        "Share a Folder",
        "Share a Printer",
        "Shares Troubleshooting"
    ]
    readonly property var descriptions: ({
            "Security & Alerts": "Things that need your attention on your network. Click one to go where it can be sorted out.",
            "Net Troubleshooting": "Checks the Internet connection, the response time and the download speed, and says what it means.",
            "LAN Troubleshooting": "Checks the connection between this computer and your router and home network, and explains in plain words what is wrong.",
            "Add a Device": "Step by step help for joining a new phone, TV, printer or smart device to your network.",
            "Wired Connection": "Shows whether the network cable (Ethernet port) is plugged in and how fast the link is, and helps with cable problems.",
            "Wi-Fi Connection": "Lists the wireless networks this computer can see, with signal strength, and helps you connect.",
            "Wi-Fi Defence": "Checks your wireless network for weak settings and for visitors you have not approved.",
            "Share a Folder": "Share one of your own folders, and see what this computer and the others on your network share.",
            "Share a Printer": "Lets other computers on your home network use a printer connected to this computer.",
            "Shares Troubleshooting": "Finds out why another computer cannot reach a shared folder or printer, and says how to fix it.",
            "Net Access Control": "Plan when each device may reach the Internet: always allowed, blocked, or a nightly curfew, with a one-hour pause. Your router carries the plan out; this list keeps track of it.",
            "Appearance": "Pick the colours, the button and folder looks and the map background. Changes show straight away.",
            "Modules": "The parts that work together with Zorvik Network Manager. Each one is listed here with whether it is installed.",
            "Admin & Passwords": "Who can change things on this computer, and the password for joining the link.",
            "Settings": "Your choices for this program: how closely it looks at devices, the link port, alert sounds, start at login and groups.",
            "Network History": "Shows when devices joined and left, and new devices not yet trusted. Switch to By device for first seen, last seen and how often each came back."
        })
    readonly property string task_description: root.descriptions.hasOwnProperty(root.title)
                                               ? root.descriptions[root.title] : ""

    visible: root.tasks !== null && root.tasks.frame_reveal > 0

    Item {
        id: panel

        objectName: "frame_panel"
        x: (root.page_width + 4) * (1 - (root.tasks ? root.tasks.frame_reveal : 0))
        width: root.page_width
        height: root.page_height

        // The panel's fill, cut to the page's rounded corners where it meets them: its right edge always lies on the
        // page's, its left edge once the panel is in. Drawn as plain rounded rectangles, which every renderer draws
        // (a masked layer needs shader effects, which the software renderer cannot draw).
        Rectangle {
            objectName: "frame_panel_fill"
            width: Math.max(0, Math.min(panel.width, root.page_width - panel.x))
            height: panel.height
            radius: 6
            color: PagePalette.page_background
        }

        // Away from the page's left edge the panel's left corners are square.
        Rectangle {
            objectName: "frame_panel_left_edge"
            width: 6
            height: panel.height
            visible: panel.x >= 6 && panel.x < root.page_width
            color: PagePalette.page_background
        }

        // Takes every click and hover on the panel, so the tiles beneath cannot be reached through it.
        MouseArea {
            objectName: "click_guard"
            width: panel.width
            height: panel.height
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
        }

        Rectangle {
            id: header

            objectName: "frame_header"
            width: panel.width
            height: 56
            radius: 6
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Themed.background(136.3, 0.79, 0.784, 1)
                }
                GradientStop {
                    position: 1
                    color: Themed.background(137.9, 0.873, 0.557, 1)
                }
            }

            Loader {
                objectName: "back_link_slot"
                x: 14
                y: 12
                active: root.has_back_link
                visible: active

                sourceComponent: BackToPageLink {
                    caption: root.tasks.back_link_text // qmllint disable unqualified
                    onClicked: root.tasks.go_back_to_return_page() // qmllint disable unqualified
                }
            }

            HeaderLink {
                objectName: "all_tasks_link"
                x: root.has_back_link ? 160 : 14
                y: 12
                width: 92
                caption: "‹  All tasks"
                onClicked: {
                    root.tasks.task_open = false
                    root.tasks.forget_return_page()
                }
            }

            PlainLabel {
                objectName: "frame_title"
                x: root.has_back_link ? 268 : 122
                width: Math.max(0, panel.width - (root.has_back_link ? 286 : 140))
                height: 56
                text: root.title
                color: "#ffffff"
                font.pixelSize: 18
                font.weight: 700
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }

        // An empty description takes no height.
        Item {
            objectName: "frame_description"

            readonly property alias text: description_label.text

            x: 24
            y: 68
            width: Math.max(0, panel.width - 48)
            height: description_label.text === "" ? 0 : description_label.implicitHeight

            PlainLabel {
                id: description_label

                width: parent.width
                text: root.task_description
                color: Themed.text(144, 0.82, 0.239, 1)
                font.pixelSize: 14
                wrapMode: Text.WordWrap
            }
        }

        // One hosted page at a time, chosen by the exact title; a page lives while its title stays shown.
        Loader {
            objectName: "placeholder_slot"
            active: root.served_titles.indexOf(root.title) < 0
            visible: active

            sourceComponent: TaskPlaceholderCard {
                objectName: "placeholder_card"
                page_width: root.page_width // qmllint disable unqualified
            }
        }

        Loader {
            objectName: "lan_troubleshooting_slot"
            active: root.title === "LAN Troubleshooting"
            visible: active

            sourceComponent: LanTroubleshootingPage {
                objectName: "lan_troubleshooting_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                lan_check_busy: root.tasks.lan_check_busy
                lan_check_list: root.tasks.lan_check_list
                lan_check_text: root.tasks.lan_check_text
                lan_check_done_text: root.tasks.lan_check_done_text
                onLan_check_requested: root.tasks.lan_check_requested()
                // qmllint enable unqualified
            }
        }

        // Shares Troubleshooting
        Loader {
            objectName: "shares_troubleshooting_slot"
            active: root.title === "Shares Troubleshooting"
            visible: active

            sourceComponent: SharesTroubleshootingPage {
                objectName: "shares_troubleshooting_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                sharing_check_busy: root.tasks.sharing_check_busy
                sharing_check_list: root.tasks.sharing_check_list
                sharing_check_text: root.tasks.sharing_check_text
                onSharing_check_requested: root.tasks.fix_sharing_problems()
                onTask_page_requested: title => root.tasks.open_task_page_with_start(title)
                // qmllint enable unqualified
            }
        }

        Loader {
            objectName: "net_troubleshooting_slot"
            active: root.title === "Net Troubleshooting"
            visible: active

            sourceComponent: NetTroubleshootingPage {
                id: net_page

                objectName: "net_troubleshooting_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                internet_check_busy: root.tasks.internet_check_busy
                internet_state: root.tasks.internet_state
                internet_verdict: root.tasks.internet_verdict
                internet_provider: root.tasks.internet_provider
                public_address: root.tasks.public_address
                isp_gateway: root.tasks.isp_gateway
                dns_used: root.tasks.dns_used
                dns_server_rows: root.tasks.dns_server_rows
                response_time_text: root.tasks.response_time_text
                download_speed_text: root.tasks.download_speed_text
                tool_busy: root.tasks.tool_busy
                tool_command_text: root.tasks.tool_command_text
                tool_output: root.tasks.tool_output
                onInternet_test_requested: root.tasks.internet_test_requested()
                onTool_requested: (tool, target) => root.tasks.tool_requested(tool, target)
                onNet_tool_targetChanged: root.tasks.net_tool_target = net_page.net_tool_target
                // qmllint enable unqualified

                // The typed target is the frame's, so it is still there when the page opens again.
                Binding {
                    target: net_page
                    property: "net_tool_target"
                    value: root.tasks.net_tool_target // qmllint disable unqualified
                }
            }
        }

        Loader {
            objectName: "wired_connection_slot"
            active: root.title === "Wired Connection"
            visible: active

            sourceComponent: WiredConnectionPage {
                objectName: "wired_connection_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                wired_port_rows: root.tasks.wired_port_rows
                onWired_check_requested: root.tasks.wired_check_requested()
                // qmllint enable unqualified
            }
        }
        Loader {
            objectName: "wifi_connection_slot"
            active: root.title === "Wi-Fi Connection"
            visible: active

            sourceComponent: WifiConnectionPage {
                id: wifi_page

                objectName: "wifi_connection_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                wifi_busy: root.tasks.wifi_busy
                wifi_list_failed: root.tasks.wifi_list_failed
                wifi_card_text: root.tasks.wifi_card_text
                wifi_message: root.tasks.wifi_message
                wifi_networks: root.tasks.wifi_networks
                onWifi_list_requested: root.tasks.wifi_list_requested()
                onWifi_join: (network, password) => root.tasks.wifi_join(network, password)
                onWifi_selectedChanged: root.tasks.wifi_selected = wifi_page.wifi_selected
                onWifi_join_passwordChanged: root.tasks.wifi_join_password = wifi_page.wifi_join_password
                // qmllint enable unqualified

                // The open form and its typed text are the window's, linked both ways.
                Binding {
                    target: wifi_page
                    property: "wifi_selected"
                    value: root.tasks.wifi_selected // qmllint disable unqualified
                }

                Binding {
                    target: wifi_page
                    property: "wifi_join_password"
                    value: root.tasks.wifi_join_password // qmllint disable unqualified
                }
            }
        }

        Loader {
            objectName: "wifi_defence_slot"
            active: root.title === "Wi-Fi Defence"
            visible: active

            sourceComponent: WifiDefencePage {
                objectName: "wifi_defence_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                wifi_review_busy: root.tasks.wifi_review_busy
                wifi_review_done_text: root.tasks.wifi_review_done_text
                wifi_review_text: root.tasks.wifi_review_text
                wifi_review_list: root.tasks.wifi_review_list
                password_check_busy: root.tasks.password_check_busy
                password_check_ok: root.tasks.password_check_ok
                password_check_text: root.tasks.password_check_text
                unapproved_device_list: root.tasks.unapproved_device_list
                router_checklist: root.tasks.router_checklist
                router_index: root.tasks.router_index
                onWifi_review_requested: root.tasks.wifi_review_requested()
                onWifi_password_check_requested: root.tasks.wifi_password_check_requested()
                onDevice_page_opened: device => root.tasks.device_page_opened(device)
                onDevice_trust_toggled: device => root.tasks.device_trust_toggled(device)
                onDevice_intruder_toggled: device => root.tasks.device_intruder_toggled(device)
                onOpen_tile_target: (target, device) => root.tasks.open_tile_target(target, device)
                // qmllint enable unqualified
            }
        }

        Loader {
            objectName: "security_alerts_slot"
            active: root.title === "Security & Alerts"
            visible: active

            sourceComponent: SecurityAlertsPage {
                objectName: "security_alerts_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                alert_count: root.tasks.alert_count
                alert_rows: root.tasks.alert_rows
                firewall_alert_text: root.tasks.firewall_alert_text
                onOpen_map_page: root.tasks.open_map_page()
                onOpen_settings_page: root.tasks.open_settings_page()
                onOpen_tile_target: (target, device) => root.tasks.open_tile_target(target, device)
                // qmllint enable unqualified
            }
        }

        Loader {
            objectName: "network_history_slot"
            active: root.title === "Network History"
            visible: active

            sourceComponent: NetworkHistoryPage {
                objectName: "network_history_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                history_view: root.tasks.history_view
                history_filter: root.tasks.history_filter
                change_rows: root.tasks.change_rows
                change_summary_text: root.tasks.change_summary_text
                history_empty_text: root.tasks.history_empty_text
                history_stats: root.tasks.history_stats
                history_device_rows: root.tasks.history_device_rows
                onView_chosen: view => root.tasks.history_view = view
                onFilter_chosen: filter => root.tasks.history_filter = filter
                onOpen_tile_target: (target, device) => root.tasks.open_tile_target(target, device)
                // qmllint enable unqualified
            }
        }

        Loader {
            objectName: "net_access_control_slot"
            active: root.title === "Net Access Control"
            visible: active

            sourceComponent: NetAccessControlPage {
                objectName: "net_access_control_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                access_summary_text: root.tasks.access_summary_text
                router_maker_name: root.tasks.router_maker_name
                router_steps_text: root.tasks.router_steps_text
                access_rows: root.tasks.access_rows
                access_pause_running: root.tasks.access_pause_running
                router_index: root.tasks.router_index
                onDevice_page_opened: device => root.tasks.device_page_opened(device)
                onPause_everyone_toggled: root.tasks.pause_everyone_toggled()
                onAccess_rule_cycled: device => root.tasks.access_rule_cycled(device)
                onAccess_curfew_cycled: device => root.tasks.access_curfew_cycled(device)
                onAccess_pause_toggled: device => root.tasks.access_pause_toggled(device)
                onAccess_done_toggled: device => root.tasks.access_done_toggled(device)
                // qmllint enable unqualified
            }
        }

        Loader {
            objectName: "settings_slot"
            active: root.title === "Settings"
            visible: active

            sourceComponent: SettingsPage {
                id: settings_page

                objectName: "settings_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                probe: root.tasks.probe
                external_ip: root.tasks.external_ip
                alert_sounds: root.tasks.alert_sounds
                start_at_login: root.tasks.start_at_login
                trace_service_name: root.tasks.trace_service_name
                firewall_port_open: root.tasks.firewall_port_open
                firewall_may_block: root.tasks.firewall_may_block
                firewall_off: root.tasks.firewall_off
                firewall_checking: root.tasks.firewall_checking
                firewall_busy: root.tasks.firewall_busy
                firewall_state_text: root.tasks.firewall_state_text
                firewall_checked_text: root.tasks.firewall_checked_text
                group_rows: root.tasks.group_rows
                onProbe_changed: on => root.tasks.probe_changed(on)
                onExternal_ip_changed: on => root.tasks.external_ip_changed(on)
                onAlert_sounds_changed: on => root.tasks.alert_sounds_changed(on)
                onStart_at_login_changed: on => root.tasks.start_at_login_changed(on)
                onFirewall_allow_link: root.tasks.firewall_allow_link()
                onFirewall_check_requested: root.tasks.firewall_check_requested()
                onFirewall_turn_on: root.tasks.firewall_turn_on()
                onDesktop_icons_requested: root.tasks.desktop_icons_requested()
                onGroup_added: name => root.tasks.group_added(name)
                onGroup_removed: name => root.tasks.group_removed(name)
                onGroup_renamed: (old_name, new_name) => root.tasks.group_renamed(old_name, new_name)
                onNew_group_nameChanged: root.tasks.new_group_name = settings_page.new_group_name
                onRenaming_groupChanged: root.tasks.renaming_group = settings_page.renaming_group
                onRemoving_groupChanged: root.tasks.removing_group = settings_page.removing_group
                onGroup_rename_textChanged: root.tasks.group_rename_text = settings_page.group_rename_text
                // qmllint enable unqualified

                // The typed texts and the rows' states are the frame's, so they are still there when the page opens
                // again or its rows are made anew.
                Binding {
                    target: settings_page
                    property: "new_group_name"
                    value: root.tasks.new_group_name // qmllint disable unqualified
                }

                Binding {
                    target: settings_page
                    property: "renaming_group"
                    value: root.tasks.renaming_group // qmllint disable unqualified
                }

                Binding {
                    target: settings_page
                    property: "removing_group"
                    value: root.tasks.removing_group // qmllint disable unqualified
                }

                Binding {
                    target: settings_page
                    property: "group_rename_text"
                    value: root.tasks.group_rename_text // qmllint disable unqualified
                }
            }
        }

        Loader {
            objectName: "admin_passwords_slot"
            active: root.title === "Admin & Passwords"
            visible: active

            sourceComponent: AdminPasswordsPage {
                objectName: "admin_passwords_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                admin_state: root.tasks.admin_state
                admin_state_text: root.tasks.admin_state_text
                link_password_set: root.tasks.link_password_set
                link_password_text: root.tasks.link_password_text
                onAdmin_action: action => root.tasks.admin_action(action)
                // qmllint enable unqualified
            }
        }

        Loader {
            objectName: "appearance_slot"
            active: root.title === "Appearance"
            visible: active

            sourceComponent: AppearancePage {
                objectName: "appearance_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                theme_choices: root.tasks.theme_choices
                folder_style_choices: root.tasks.folder_style_choices
                theme_name: root.tasks.theme_name
                pad_style: root.tasks.pad_style
                folder_style: root.tasks.folder_style
                map_background: root.tasks.map_background
                eye_protection: root.tasks.eye_protection
                stars_anim: root.tasks.stars_anim
                onTheme_chosen: theme_id => root.tasks.theme_chosen(theme_id)
                onPad_style_chosen: colour_id => root.tasks.pad_style_chosen(colour_id)
                onFolder_style_chosen: colour_id => root.tasks.folder_style_chosen(colour_id)
                onMap_background_chosen: name => root.tasks.map_background_chosen(name)
                onMain_button_style_chosen: style => root.tasks.main_button_style_chosen(style)
                onButton_style_chosen: style => root.tasks.button_style_chosen(style)
                onBright_eye_changed: on => root.tasks.bright_eye_changed(on)
                onStars_anim_changed: on => root.tasks.stars_anim_changed(on)
                onLooks_reset: root.tasks.looks_reset()
                // qmllint enable unqualified
            }
        }

        Loader {
            objectName: "modules_slot"
            active: root.title === "Modules"
            visible: active

            sourceComponent: ModulesPage {
                objectName: "modules_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                module_rows: root.tasks.module_rows
                onTask_page_requested: title => root.tasks.open_task_page_with_start(title)
                // qmllint enable unqualified
            }
        }

        Loader {
            objectName: "add_device_slot"
            active: root.title === "Add a Device"
            visible: active

            sourceComponent: AddDevicePage {
                id: add_device_page

                objectName: "add_device_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                add_kind_cable_ok: root.tasks.add_kind_cable_ok
                add_title_text: root.tasks.add_title_text
                add_steps: root.tasks.add_steps
                add_tips: root.tasks.add_tips
                add_new_devices: root.tasks.add_new_devices
                wifi_network_name: root.tasks.wifi_network_name
                wifi_security_text: root.tasks.wifi_security_text
                wifi_password_text: root.tasks.wifi_password_text
                wifi_secret_message: root.tasks.wifi_secret_message
                wifi_secret_busy: root.tasks.wifi_secret_busy
                wifi_password_shown: root.tasks.wifi_password_shown
                wifi_join_code: root.tasks.wifi_join_code
                scanning: root.tasks.scanning
                onAdd_stepChanged: root.tasks.add_step = add_device_page.add_step
                onAdd_by_cableChanged: root.tasks.add_by_cable = add_device_page.add_by_cable
                onAdd_chosen_kindChanged: root.tasks.add_chosen_kind = add_device_page.add_chosen_kind
                onAdd_device_reset: root.tasks.add_device_reset()
                onAdd_kind_chosen: (kind, by_cable) => root.tasks.add_kind_chosen(kind, by_cable)
                onWifi_details_load: root.tasks.wifi_details_load()
                onWifi_password_show: root.tasks.wifi_password_show()
                onWifi_password_hide: root.tasks.wifi_password_hide()
                onRefresh_requested: root.tasks.refresh_requested()
                onDevice_trust_marked: device => root.tasks.device_trust_marked(device)
                onOpen_tile_target: (target, device) => root.tasks.open_tile_target(target, device)
                onTask_close_requested: root.tasks.task_open = false
                // qmllint enable unqualified

                // The step, the way and the kind are the window's, so they outlive the page.
                Binding {
                    target: add_device_page
                    property: "add_step"
                    value: root.tasks.add_step // qmllint disable unqualified
                }

                Binding {
                    target: add_device_page
                    property: "add_by_cable"
                    value: root.tasks.add_by_cable // qmllint disable unqualified
                }

                Binding {
                    target: add_device_page
                    property: "add_chosen_kind"
                    value: root.tasks.add_chosen_kind // qmllint disable unqualified
                }
            }
        }

        Loader {
            objectName: "share_folder_slot"
            active: root.title === "Share a Folder"
            visible: active

            sourceComponent: ShareFolderPage {
                id: share_folder_page

                objectName: "share_folder_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                sharing_state_text: root.tasks.sharing_state_text
                sharing_ready: root.tasks.sharing_ready
                sharing_checked: root.tasks.sharing_checked
                sharing_setup_busy: root.tasks.sharing_setup_busy
                my_share_rows: root.tasks.my_share_rows
                sharing_on_windows: root.tasks.sharing_on_windows
                share_busy: root.tasks.share_busy
                share_message: root.tasks.share_message
                share_message_ok: root.tasks.share_message_ok
                share_search_busy: root.tasks.share_search_busy
                network_share_rows: root.tasks.network_share_rows
                share_search_text: root.tasks.share_search_text
                onSharing_setup_requested: root.tasks.sharing_setup_requested()
                onChoose_share_folder: root.tasks.choose_share_folder()
                onShare_folder_requested: root.tasks.share_folder_requested()
                onShare_search_requested: root.tasks.share_search_requested()
                onMake_sharing_account: root.tasks.make_sharing_account()
                onOpen_in_file_manager: location => root.tasks.open_in_file_manager(location)
                onShare_computer_toggled: computer => root.tasks.share_computer_toggled(computer)
                onAsk_stop_sharing: share_name => root.tasks.ask_stop_sharing(share_name)
                onShare_folder_pathChanged: root.tasks.share_folder_path = share_folder_page.share_folder_path
                onShare_nameChanged: root.tasks.share_name = share_folder_page.share_name
                onShare_for_everyoneChanged: root.tasks.share_for_everyone = share_folder_page.share_for_everyone
                onShare_allow_changesChanged: root.tasks.share_allow_changes = share_folder_page.share_allow_changes
                // qmllint enable unqualified

                // The form's values are the window's, linked both ways.
                Binding {
                    target: share_folder_page
                    property: "share_folder_path"
                    value: root.tasks.share_folder_path // qmllint disable unqualified
                }

                Binding {
                    target: share_folder_page
                    property: "share_name"
                    value: root.tasks.share_name // qmllint disable unqualified
                }

                Binding {
                    target: share_folder_page
                    property: "share_for_everyone"
                    value: root.tasks.share_for_everyone // qmllint disable unqualified
                }

                Binding {
                    target: share_folder_page
                    property: "share_allow_changes"
                    value: root.tasks.share_allow_changes // qmllint disable unqualified
                }
            }
        }

        Loader {
            objectName: "share_printer_slot"
            active: root.title === "Share a Printer"
            visible: active

            sourceComponent: SharePrinterPage {
                id: share_printer_page

                objectName: "share_printer_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                printing_ready: root.tasks.printing_ready
                printer_status_text: root.tasks.printer_status_text
                printer_setup_busy: root.tasks.printer_setup_busy
                printer_busy: root.tasks.printer_busy
                printer_list: root.tasks.printer_list
                printer_message: root.tasks.printer_message
                printer_message_ok: root.tasks.printer_message_ok
                printer_search_busy: root.tasks.printer_search_busy
                network_printer_list: root.tasks.network_printer_list
                printer_search_text: root.tasks.printer_search_text
                onPrinting_setup_requested: root.tasks.printing_setup_requested()
                onPrinter_sharing_on_requested: root.tasks.printer_sharing_on_requested()
                onPrinter_search_requested: root.tasks.printer_search_requested()
                onPrinter_sharing_changed: (printer, shared) => root.tasks.printer_sharing_changed(printer, shared)
                onTest_page_requested: printer => root.tasks.test_page_requested(printer)
                onPrinter_removed: printer => root.tasks.printer_removed(printer)
                onNetwork_printer_added: printer => root.tasks.network_printer_added(printer)
                onNetwork_printer_removed: printer => root.tasks.network_printer_removed(printer)
                onConfirm_remove_printerChanged: root.tasks.confirm_remove_printer = share_printer_page.confirm_remove_printer
                // qmllint enable unqualified

                // The printer row asking about its removal is the frame's, linked both ways.
                Binding {
                    target: share_printer_page
                    property: "confirm_remove_printer"
                    value: root.tasks.confirm_remove_printer // qmllint disable unqualified
                }
            }
        }

        Loader {
            objectName: "help_info_slot"
            active: root.title === "Help & Info"
            visible: active

            sourceComponent: HelpInfoPage {
                objectName: "help_info_page"
                // qmllint disable unqualified
                page_width: root.page_width
                page_height: root.page_height
                help_topic: root.tasks.help_topic
                help_title: root.tasks.help_title
                help_paragraphs: root.tasks.help_paragraphs
                help_text_height: root.tasks.help_text_height
                onHelp_document_opened: topic_id => root.tasks.help_document_opened(topic_id)
                onSupport_link_opened: link_id => root.tasks.support_link_opened(link_id)
                onShow_about: root.tasks.show_about()
                onHelp_topic_closed: root.tasks.help_topic = ""
                // qmllint enable unqualified
            }
        }
    }
}
