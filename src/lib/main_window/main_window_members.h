#pragma once

// Each entry below expands in lib/window/window_facade.h into the facade's members: property(x, ...), model(x, Row)
// and image(x) give x(), set_x() (as set_map_show()); (result_)callback(x, ...) give on_x(handler), invoke_x(...).

#include "core/common/platform.h"
#include "lib/rows/access_row.h"
#include "lib/rows/alert_row.h"
#include "lib/rows/change_row.h"
#include "lib/rows/check_result_row.h"
#include "lib/rows/colour_choice_row.h"
#include "lib/rows/device_info.h"
#include "lib/rows/dns_server_row.h"
#include "lib/rows/firewall_note_row.h"
#include "lib/rows/group_choice_row.h"
#include "lib/rows/group_editor_row.h"
#include "lib/rows/help_paragraph_row.h"
#include "lib/rows/history_device_row.h"
#include "lib/rows/history_number_row.h"
#include "lib/rows/local_share_row.h"
#include "lib/rows/network_printer_row.h"
#include "lib/rows/network_share_row.h"
#include "lib/rows/port_row.h"
#include "lib/rows/position_row.h"
#include "lib/rows/printer_row.h"
#include "lib/rows/share_group_row.h"
#include "lib/rows/short_device_row.h"
#include "lib/rows/status_check_row.h"
#include "lib/rows/text_row.h"
#include "lib/rows/wifi_row.h"

#include <QString>

/// The main window's members, each declared once: what `ui/MainWindow.qml`'s root offers and `lib::MainWindow`
/// reaches. `lib/window/window_facade.h` turns this list into the facade's methods, its models and the member
/// table the interface test walks; `docs/names.md` gives each member's other names.
///
/// Entries, grouped by the page or dialog that shows them:
///   property(name, type, initial)   a value of the root: `name()`, `set_name(value)`; initial is the root's start
///   model(name, Row)                a RowModel<Row> the facade owns and hands to the root
///   image(name)                     a picture served to the root as an image:// address
///   callback(name, (type, argument)...)                 a root signal: `on_name(handler)`, `invoke_name(...)`
///   result_callback(name, result, (type, argument)...)  a root function that asks C++ for a result
// clang-format off
#define ZORVIK_MAIN_WINDOW_MEMBERS(property, model, image, callback, result_callback) \
    /* ==== Frame: navigation, header, notice, About (ui/MainWindow.qml, ui/main/) ==== */ \
    /* page shown: 0 Tasks, 1 Map, 2 Shares, 3 Status, 4 Guide, 5 Link, 6 Devices */ \
    property(main_page, int, 3) \
    /* main page the Tasks frame leads back to; -1 none */ \
    property(task_page, int, -1) \
    /* a task page is open inside the Tasks frame */ \
    property(task_open, bool, false) \
    /* title of the open task page, which selects it */ \
    property(task_title, QString, "") \
    /* one-line notice; shown while not empty, cleared by the window after 2800 ms + 45 ms per grapheme */ \
    property(notice_text, QString, "") \
    /* a network scan runs; the header shows the scan notice */ \
    property(scanning, bool, false) \
    /* the About dialog is shown */ \
    property(about_open, bool, false) \
    /* program version shown by the About dialog */ \
    property(version_text, QString, "0.1") \
    /* this computer is connected to a network */ \
    property(connected, bool, true) \
    /* "Connected" or "Not connected" */ \
    property(connection_word, QString, "Connected") \
    /* shown name of the current network */ \
    property(network_name, QString, "Primary Network") \
    /* the toolbar's "Refresh" */ \
    callback(refresh_requested) \
 \
    /* ==== Admin states and the confirmation and password dialog (ui/dialogs/) ==== */ \
    /* 0 no admin password, 1 viewing only, 2 signed in */ \
    property(admin_state, int, 0) \
    /* sentence for admin_state */ \
    property(admin_state_text, QString, "") \
    /* mode of the confirmation and password dialog; empty = closed */ \
    property(dialog_mode, QString, "") \
    /* dialog title line */ \
    property(dialog_title, QString, "") \
    /* dialog body text; may hold line breaks */ \
    property(dialog_text, QString, "") \
    /* number of lines of dialog_text */ \
    property(dialog_text_lines, int, 0) \
    /* caption of entry 1; the entry shows only while it is not empty */ \
    property(dialog_label1, QString, "") \
    /* caption of entry 2; the entry shows only while it is not empty */ \
    property(dialog_label2, QString, "") \
    /* caption of entry 3; the entry shows only while it is not empty */ \
    property(dialog_label3, QString, "") \
    /* what the user typed into entry 1 */ \
    property(dialog_entry1, QString, "") \
    /* what the user typed into entry 2 */ \
    property(dialog_entry2, QString, "") \
    /* what the user typed into entry 3 */ \
    property(dialog_entry3, QString, "") \
    /* the first entry hides what is typed */ \
    property(dialog_first_masked, bool, true) \
    /* entries after the first: 0, 1 or 2 */ \
    property(dialog_extra_entries, int, 0) \
    /* minimum password length passed to password_hint */ \
    property(dialog_min_length, int, 6) \
    /* caption of the first button */ \
    property(dialog_ok_text, QString, "OK") \
    /* caption of the second action; empty hides it */ \
    property(dialog_extra_text, QString, "") \
    /* caption of the cancel button; empty hides it */ \
    property(dialog_cancel_text, QString, "Cancel") \
    /* value shown read-only beside a Copy button; empty hides it */ \
    property(dialog_shown_value, QString, "") \
    /* the Copy button was pressed */ \
    property(dialog_copied, bool, false) \
    /* feedback line under the entries */ \
    property(dialog_error_text, QString, "") \
    /* a submitted request runs; the first button reads "Please wait..." */ \
    property(dialog_busy, bool, false) \
    /* run an admin action ("signin", "lock", "setup", ...) */ \
    callback(admin_action, (const QString&, action)) \
    /* the dialog's first button */ \
    callback(dialog_first_pressed) \
    /* the dialog's second action */ \
    callback(dialog_second_pressed) \
    /* the dialog was closed */ \
    callback(dialog_closed) \
    /* strength hint under a password entry */ \
    result_callback(password_hint, QString, (const QString&, password), (int, min_length)) \
 \
    /* ==== Status page (ui/status/) ==== */ \
    /* devices online now */ \
    property(online_count, int, 0) \
    /* devices neither trusted nor watched as intruders */ \
    property(untrusted_count, int, 0) \
    /* devices watched as intruders */ \
    property(intruder_count, int, 0) \
    /* "N of M trusted" */ \
    property(trusted_text, QString, "") \
    /* current alerts; their count feeds the status block */ \
    model(alert_rows, AlertRow) \
    /* issues the Status page lists */ \
    model(issue_rows, AlertRow) \
    /* the Status page's quick check runs */ \
    property(status_check_busy, bool, false) \
    /* parts checked and their state */ \
    model(status_check_list, StatusCheckRow) \
    /* quick check progress line */ \
    property(status_check_text, QString, "") \
    /* run the Status page's quick check */ \
    callback(status_check_requested) \
 \
    /* ==== Map page ==== */ \
    /* (what only the Map page shows is its state object, lib::MapPageState: MainWindow::map_page_state()) */ \
    /* open a group on the map */ \
    callback(map_group_toggled, (const QString&, group)) \
    /* choose the map's "Show:" filter */ \
    callback(map_show_chosen, (int, filter)) \
 \
    /* ==== Devices page and the device dialogs: details, rename, picture, group chooser, groups editor ==== */ \
    /* every device of the network, in entry order */ \
    model(network_devices, DeviceInfo) \
    /* positions in network_devices in the Devices page's order */ \
    model(device_order, PositionRow) \
    /* number of device rows the Devices page counts */ \
    property(device_count, int, 0) \
    /* devices in a group that are not online; the Devices page's offline switch counts them */ \
    property(offline_device_count, int, 0) \
    /* groups of the Devices page's list */ \
    model(device_group_rows, GroupChoiceRow) \
    /* names of the device groups, for the group chooser */ \
    model(group_names, TextRow) \
    /* rows of the groups editor */ \
    model(group_rows, GroupEditorRow) \
    /* device whose details dialog is open; -1 closed */ \
    property(details_device, int, -1) \
    /* device whose rename dialog is open; -1 closed */ \
    property(rename_device, int, -1) \
    /* name in the rename dialog */ \
    property(rename_text, QString, "") \
    /* device whose picture chooser is open; -1 closed */ \
    property(picture_choice, int, -1) \
    /* device whose group chooser is open; -1 closed */ \
    property(group_chooser_device, int, -1) \
    /* group name typed or picked in the group chooser */ \
    property(group_chooser_text, QString, "") \
    /* store a device's friendly name */ \
    callback(device_renamed, (int, device), (const QString&, name)) \
    /* put a device into a group */ \
    callback(device_group_chosen, (int, device), (const QString&, group)) \
    /* store a device's shown kind and picture */ \
    callback(device_picture_chosen, (int, device), (const QString&, kind)) \
    /* toggle a device's trusted mark */ \
    callback(device_trust_toggled, (int, device)) \
    /* toggle a device's intruder mark */ \
    callback(device_intruder_toggled, (int, device)) \
    /* switch a device between Wi-Fi and wired */ \
    callback(device_connection_toggled, (int, device)) \
    /* forget a device */ \
    callback(remove_device, (int, device)) \
    /* open a device's web page */ \
    callback(device_page_opened, (int, device)) \
    /* add a device group */ \
    callback(group_added, (const QString&, name)) \
    /* remove a device group */ \
    callback(group_removed, (const QString&, name)) \
    /* rename a device group */ \
    callback(group_renamed, (const QString&, old_name), (const QString&, new_name)) \
 \
    /* ==== History and changes ==== */ \
    /* how the history is shown: "time" or by device */ \
    property(history_view, QString, "time") \
    /* five history counts */ \
    model(history_stats, HistoryNumberRow) \
    /* history grouped by device */ \
    model(history_device_rows, HistoryDeviceRow) \
    /* text shown when nothing was recorded */ \
    property(history_empty_text, QString, "") \
    /* changes recorded since the program started watching */ \
    model(change_rows, ChangeRow) \
    /* count of changes and advice */ \
    property(change_summary_text, QString, "") \
 \
    /* ==== Guide page and help documents ==== */ \
    /* the Guide page's network advice */ \
    model(advice_rows, TextRow) \
    /* one line per computer about its firewall */ \
    model(computer_firewall_rows, FirewallNoteRow) \
    /* id of the help topic shown; empty shows the topic list */ \
    property(help_topic, QString, "") \
    /* title of the help document shown */ \
    property(help_title, QString, "") \
    /* the help document laid out in blocks: text, y, height, kind */ \
    model(help_paragraphs, HelpParagraphRow) \
    /* height of the laid-out help document in logical pixels */ \
    property(help_text_height, double, 0.0) \
    /* lay out a help topic */ \
    callback(help_document_opened, (const QString&, topic_id)) \
    /* open the maker's page for a link */ \
    callback(support_link_opened, (const QString&, link_id)) \
 \
    /* ==== Tasks: settings and looks ==== */ \
    /* look up the public address and its owner (setting "external_ip") */ \
    property(external_ip, bool, true) \
    /* probe the devices of the network (setting "probe") */ \
    property(probe, bool, true) \
    /* host name of the public service the Internet check asks for this network's address */ \
    property(trace_service_name, QString, "") \
    /* the Devices page also lists offline devices (setting "show_offline") */ \
    property(show_offline, bool, false) \
    /* alert sounds are on (marker file "alert-sounds-off" absent) */ \
    property(alert_sounds, bool, true) \
    /* the program starts at login */ \
    property(start_at_login, bool, false) \
    /* the map's star field moves (setting "stars_anim") */ \
    property(stars_anim, bool, false) \
    /* id of the colour theme */ \
    property(theme_name, QString, "green") \
    /* id of the map pedestal colour */ \
    property(pad_style, QString, "") \
    /* id of the folder colour */ \
    property(folder_style, QString, "") \
    /* Bright Eye Protection is on (setting "bright_eye") */ \
    property(eye_protection, bool, false) \
    /* colour themes to choose from */ \
    model(theme_choices, ColourChoiceRow) \
    /* folder colours to choose from */ \
    model(folder_style_choices, ColourChoiceRow) \
    /* map background's name (setting "map_bg") */ \
    property(map_background, QString, "") \
    /* switch listing offline devices */ \
    callback(show_offline_changed, (bool, on)) \
    /* switch the public address look-up */ \
    callback(external_ip_changed, (bool, on)) \
    /* switch device probing */ \
    callback(probe_changed, (bool, on)) \
    /* switch start at login */ \
    callback(start_at_login_changed, (bool, on)) \
    /* switch alert sounds */ \
    callback(alert_sounds_changed, (bool, on)) \
    /* switch the star animation */ \
    callback(stars_anim_changed, (bool, on)) \
    /* choose a colour theme */ \
    callback(theme_chosen, (const QString&, theme_id)) \
    /* choose a folder colour */ \
    callback(folder_style_chosen, (const QString&, colour_id)) \
    /* choose a map pedestal colour */ \
    callback(pad_style_chosen, (const QString&, colour_id)) \
    /* switch Bright Eye Protection */ \
    callback(bright_eye_changed, (bool, on)) \
    /* choose the button style */ \
    callback(button_style_chosen, (int, style)) \
    /* choose the main-button style */ \
    callback(main_button_style_chosen, (int, style)) \
    /* choose the map background */ \
    callback(map_background_chosen, (const QString&, name)) \
    /* restore the default looks */ \
    callback(looks_reset) \
    /* make the desktop shortcuts again */ \
    callback(desktop_icons_requested) \
 \
    /* ==== Tasks: Net Access Control ==== */ \
    /* devices of the Internet-access plan with their rules */ \
    model(access_rows, AccessRow) \
    /* summary of the access plan */ \
    property(access_summary_text, QString, "") \
    /* a pause or curfew is in force now */ \
    property(access_pause_running, bool, false) \
    /* index of the router in network_devices; -1 none */ \
    property(router_index, int, -1) \
    /* the router's maker */ \
    property(router_maker_name, QString, "") \
    /* steps to set the rules in that router */ \
    property(router_steps_text, QString, "") \
    /* next access rule of a device */ \
    callback(access_rule_cycled, (int, device)) \
    /* next curfew preset of a device */ \
    callback(access_curfew_cycled, (int, device)) \
    /* pause a device's Internet for an hour, or end the pause */ \
    callback(access_pause_toggled, (int, device)) \
    /* toggle the mark that the rule is set in the router */ \
    callback(access_done_toggled, (int, device)) \
    /* pause or resume every device */ \
    callback(pause_everyone_toggled) \
 \
    /* ==== Tasks: Add a Device ==== */ \
    /* step the Add a Device page shows, from 0 */ \
    property(add_step, int, 0) \
    /* the user chose to connect with a cable */ \
    property(add_by_cable, bool, false) \
    /* the chosen kind can join with a cable */ \
    property(add_kind_cable_ok, bool, false) \
    /* chosen kind and how it joins */ \
    property(add_title_text, QString, "") \
    /* numbered joining steps */ \
    model(add_steps, TextRow) \
    /* "Good to know" tips */ \
    model(add_tips, TextRow) \
    /* devices that appeared since the kind was chosen */ \
    model(add_new_devices, ShortDeviceRow) \
    /* a device kind and way to join was chosen */ \
    callback(add_kind_chosen, (const QString&, kind), (bool, by_cable)) \
    /* reset the Add a Device page */ \
    callback(add_device_reset) \
    /* mark a device trusted; a trusted one stays trusted */ \
    callback(device_trust_marked, (int, device)) \
 \
    /* ==== Tasks: Wi-Fi Defence ==== */ \
    /* name of this computer's Wi-Fi network */ \
    property(wifi_network_name, QString, "") \
    /* security of that network */ \
    property(wifi_security_text, QString, "") \
    /* the password and the join code are shown */ \
    property(wifi_password_shown, bool, false) \
    /* the revealed Wi-Fi password; empty while hidden */ \
    property(wifi_password_text, QString, "") \
    /* QR code that joins a phone to the network (an image:// address in QML) */ \
    image(wifi_join_code) \
    /* revealing the password runs */ \
    property(wifi_secret_busy, bool, false) \
    /* why the password is not shown */ \
    property(wifi_secret_message, QString, "") \
    /* the Wi-Fi security review runs */ \
    property(wifi_review_busy, bool, false) \
    /* the review's log */ \
    property(wifi_review_text, QString, "") \
    /* the review's short result */ \
    property(wifi_review_done_text, QString, "") \
    /* the review's findings */ \
    model(wifi_review_list, CheckResultRow) \
    /* the Wi-Fi password check runs */ \
    property(password_check_busy, bool, false) \
    /* the password was rated strong enough */ \
    property(password_check_ok, bool, false) \
    /* the rating sentence */ \
    property(password_check_text, QString, "") \
    /* devices not yet trusted */ \
    model(unapproved_device_list, ShortDeviceRow) \
    /* the six router checklist rows */ \
    model(router_checklist, TextRow) \
    /* read this computer's Wi-Fi name and security */ \
    callback(wifi_details_load) \
    /* reveal the Wi-Fi password with the join code */ \
    callback(wifi_password_show) \
    /* hide the Wi-Fi password and join code */ \
    callback(wifi_password_hide) \
    /* run the Wi-Fi security review */ \
    callback(wifi_review_requested) \
    /* rate the Wi-Fi password's strength */ \
    callback(wifi_password_check_requested) \
 \
    /* ==== Tasks: connection checks, Internet test, network tools, wired ports ==== */ \
    /* the LAN check runs */ \
    property(lan_check_busy, bool, false) \
    /* LAN check findings */ \
    model(lan_check_list, CheckResultRow) \
    /* LAN check log */ \
    property(lan_check_text, QString, "") \
    /* LAN check short summary */ \
    property(lan_check_done_text, QString, "") \
    /* the Internet test runs */ \
    property(internet_check_busy, bool, false) \
    /* "untested", "testing", "good", "slow", "nonames" or "none" */ \
    property(internet_state, QString, "untested") \
    /* the verdict sentence */ \
    property(internet_verdict, QString, "") \
    /* who provides the Internet connection */ \
    property(internet_provider, QString, "") \
    /* public address of the connection */ \
    property(public_address, QString, "") \
    /* first machine past the router */ \
    property(isp_gateway, QString, "") \
    /* name server that really answers */ \
    property(dns_used, QString, "") \
    /* name servers this computer is set to use */ \
    model(dns_server_rows, DnsServerRow) \
    /* measured response time with " ms" */ \
    property(response_time_text, QString, "-") \
    /* measured download speed with " Mbps" */ \
    property(download_speed_text, QString, "-") \
    /* a network tool runs */ \
    property(tool_busy, bool, false) \
    /* command the tool runs */ \
    property(tool_command_text, QString, "") \
    /* what the tool printed */ \
    property(tool_output, QString, "") \
    /* this computer's wired ports */ \
    model(wired_port_rows, PortRow) \
    /* run the LAN check */ \
    callback(lan_check_requested) \
    /* read the wired ports */ \
    callback(wired_check_requested) \
    /* run the Internet test */ \
    callback(internet_test_requested) \
    /* run a network tool ("ping", "trace", "route", "lookup") */ \
    callback(tool_requested, (const QString&, tool), (const QString&, target)) \
 \
    /* ==== Tasks: Wi-Fi networks ==== */ \
    /* reading the Wi-Fi list or joining runs */ \
    property(wifi_busy, bool, false) \
    /* Wi-Fi networks in reach */ \
    model(wifi_networks, WifiRow) \
    /* chosen row of wifi_networks; -1 none */ \
    property(wifi_selected, int, -1) \
    /* password typed for joining */ \
    property(wifi_join_password, QString, "") \
    /* the Wi-Fi card's line */ \
    property(wifi_card_text, QString, "") \
    /* the list of networks could not be read */ \
    property(wifi_list_failed, bool, false) \
    /* the Wi-Fi page's message line */ \
    property(wifi_message, QString, "") \
    /* read the Wi-Fi networks in reach */ \
    callback(wifi_list_requested) \
    /* join a Wi-Fi network */ \
    callback(wifi_join, (int, network), (const QString&, password)) \
 \
    /* ==== Tasks: firewall ==== */ \
    /* the firewall check runs */ \
    property(firewall_checking, bool, false) \
    /* sentence about the Link port and the firewall */ \
    property(firewall_state_text, QString, "") \
    /* "✔ Checked just now" after a check */ \
    property(firewall_checked_text, QString, "") \
    /* the Link port is open for the home network */ \
    property(firewall_port_open, bool, false) \
    /* a firewall is installed but off */ \
    property(firewall_off, bool, false) \
    /* the firewall may stop the other computers */ \
    property(firewall_may_block, bool, false) \
    /* firewall alert beginning "[Firewall]", or empty; counts as an alert */ \
    property(firewall_alert_text, QString, "") \
    /* a firewall change runs */ \
    property(firewall_busy, bool, false) \
    /* check the firewall */ \
    callback(firewall_check_requested) \
    /* turn the firewall on */ \
    callback(firewall_turn_on) \
    /* let the Link port through the firewall */ \
    callback(firewall_allow_link) \
    /* the window passes each change of firewall_alert_text */ \
    callback(firewall_alert_changed, (const QString&, alert)) \
 \
    /* ==== Link page, Link password and the Link port question ==== */ \
    /* a Link password is set */ \
    property(link_password_set, bool, false) \
    /* sentence for the Link password state */ \
    property(link_password_text, QString, "") \
    /* (what only the Link page shows is its state object, lib::LinkPageState: MainWindow::link_page_state()) */ \
    /* the question whether to open the Link port is shown */ \
    property(link_port_prompt_open, bool, false) \
    /* name of the firewall that blocks the Link port */ \
    property(link_port_prompt_text, QString, "") \
    /* make a new Link */ \
    callback(make_link, (const QString&, name)) \
    /* ask a computer to let this one join its Link */ \
    callback(join_link_requested, (const QString&, address), (const QString&, link_name)) \
    /* leave the Link */ \
    callback(leave_link) \
    /* admit a computer */ \
    callback(join_request_approved, (int, request)) \
    /* refuse a computer */ \
    callback(join_request_denied, (int, request)) \
    /* remove a computer from the Link */ \
    callback(remove_linked_computer, (int, computer)) \
    /* search the home network for Links */ \
    callback(link_search_requested) \
    /* the Link page was shown: offer the Link port question */ \
    callback(link_port_check_requested) \
    /* ask for the Links that can be joined */ \
    callback(joinable_links_requested) \
    /* answer to the Link port question */ \
    callback(link_port_answered, (bool, open)) \
 \
    /* ==== Shares: Share a Folder, sharing state and check, the stop-sharing question ==== */ \
    /* folder chosen to share */ \
    property(share_folder_path, QString, "") \
    /* share name */ \
    property(share_name, QString, "") \
    /* people may change the files */ \
    property(share_allow_changes, bool, true) \
    /* share with everyone on the network */ \
    property(share_for_everyone, bool, false) \
    /* sharing the folder runs */ \
    property(share_busy, bool, false) \
    /* the Share a Folder page's message line */ \
    property(share_message, QString, "") \
    /* share_message reports success */ \
    property(share_message_ok, bool, false) \
    /* folders this computer shares */ \
    model(my_share_rows, LocalShareRow) \
    /* folder sharing works on this computer */ \
    property(sharing_ready, bool, false) \
    /* the sharing state was read at least once */ \
    property(sharing_checked, bool, false) \
    /* sentence about this computer's sharing state */ \
    property(sharing_state_text, QString, "") \
    /* setting up folder sharing runs */ \
    property(sharing_setup_busy, bool, false) \
    /* this computer shares folders through Windows */ \
    property(sharing_on_windows, bool, core::on_windows) \
    /* user name of the person signed in to this computer */ \
    property(user_name, QString, "") \
    /* the fix of sharing problems runs */ \
    property(sharing_check_busy, bool, false) \
    /* findings of the sharing check */ \
    model(sharing_check_list, CheckResultRow) \
    /* the sharing check's summary */ \
    property(sharing_check_text, QString, "") \
    /* the stop-sharing question is shown */ \
    property(stop_share_open, bool, false) \
    /* share name the stop-sharing question is about */ \
    property(stop_share_name, QString, "") \
    /* let the user pick a folder to share */ \
    callback(choose_share_folder) \
    /* share the chosen folder */ \
    callback(share_folder_requested) \
    /* stop sharing a folder */ \
    callback(stop_share, (const QString&, share_name)) \
    /* open the "share-pass" dialog */ \
    callback(make_sharing_account) \
    /* switch folder sharing on */ \
    callback(sharing_setup_requested) \
    /* read this computer's sharing state */ \
    callback(sharing_state_requested) \
    /* run the sharing check and its fixes */ \
    callback(fix_sharing_problems) \
 \
    /* ==== Shares: shared folders and the share sign-in dialog ==== */ \
    /* this computer's name */ \
    property(own_computer_name, QString, "") \
    /* the Shared Folders page's computers, this one first, each with its folders */ \
    model(share_groups, ShareGroupRow) \
    /* other computers that share folders, each with its folders (a nested model) */ \
    model(network_share_rows, NetworkShareRow) \
    /* the search for shared folders runs */ \
    property(share_search_busy, bool, false) \
    /* note under the shared folders list */ \
    property(share_search_text, QString, "") \
    /* chosen computer row; -1 none */ \
    property(shared_selected_computer, int, -1) \
    /* chosen folder row; -1 none */ \
    property(shared_selected_folder, int, -1) \
    /* the share sign-in dialog is shown */ \
    property(signin_open, bool, false) \
    /* computer to sign in to */ \
    property(signin_computer, QString, "") \
    /* address of the computer to sign in to */ \
    property(signin_address, QString, "") \
    /* shared folder through which the sign-in is tried */ \
    property(signin_share, QString, "") \
    /* user name typed */ \
    property(signin_user, QString, "") \
    /* password typed */ \
    property(signin_password, QString, "") \
    /* "Remember this sign-in on this computer" is ticked */ \
    property(signin_remember, bool, false) \
    /* the sign-in dialog's message line */ \
    property(signin_message, QString, "") \
    /* a sign-in or the helper installation runs */ \
    property(signin_busy, bool, false) \
    /* sign-ins can be remembered on this computer */ \
    property(keyring_ready, bool, false) \
    /* search the network for shares */ \
    callback(share_search_requested) \
    /* open or close a computer's folder rows */ \
    callback(share_computer_toggled, (const QString&, computer)) \
    /* open a shares window on a folder */ \
    callback(browse_folder, (const QString&, computer), (const QString&, share), (const QString&, folder), (const QString&, address), (const QString&, path), (bool, local)) \
    /* open a location in the file manager */ \
    callback(open_in_file_manager, (const QString&, location)) \
    /* sign in to another computer's share */ \
    callback(sign_in, (const QString&, computer), (const QString&, share), (const QString&, password), (const QString&, user), (bool, remember), (const QString&, address)) \
    /* forget a sign-in */ \
    callback(sign_out, (const QString&, computer), (const QString&, share), (const QString&, address)) \
    /* install the helper that remembers sign-ins */ \
    callback(keyring_helper_install) \
 \
    /* ==== Shares: printers ==== */ \
    /* the printing software is present and its spooler runs */ \
    property(printing_ready, bool, false) \
    /* sentence about printer sharing */ \
    property(printer_status_text, QString, "") \
    /* this computer's printers */ \
    model(printer_list, PrinterRow) \
    /* printers found on the network */ \
    model(network_printer_list, NetworkPrinterRow) \
    /* the search for network printers runs */ \
    property(printer_search_busy, bool, false) \
    /* note when the search found no printers */ \
    property(printer_search_text, QString, "") \
    /* a printer action runs */ \
    property(printer_busy, bool, false) \
    /* the Share a Printer page's message line */ \
    property(printer_message, QString, "") \
    /* printer_message reports progress or success */ \
    property(printer_message_ok, bool, false) \
    /* setting up printing runs */ \
    property(printer_setup_busy, bool, false) \
    /* read this computer's printers */ \
    callback(printers_refresh) \
    /* search the network for printers */ \
    callback(printer_search_requested) \
    /* share or unshare a printer */ \
    callback(printer_sharing_changed, (const QString&, printer), (bool, shared)) \
    /* switch printer sharing on */ \
    callback(printer_sharing_on_requested) \
    /* set up the printing software */ \
    callback(printing_setup_requested) \
    /* add a network printer */ \
    callback(network_printer_added, (int, printer)) \
    /* remove a network printer */ \
    callback(network_printer_removed, (int, printer)) \
    /* remove one of this computer's printers */ \
    callback(printer_removed, (const QString&, printer)) \
    /* print a test page */ \
    callback(test_page_requested, (const QString&, printer))

// clang-format on
