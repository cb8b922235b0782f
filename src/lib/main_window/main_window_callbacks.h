#pragma once

#include "lib/window/window_root_access.h"

#include <QString>

#include <array>
#include <functional>

namespace lib
{

/// The main window's callbacks: `on_<name>` installs the one handler (a new one replaces the old, an empty one
/// removes it); `invoke_<name>` runs it, or does nothing when there is none or when it is already running.
class MainWindowCallbacks : public virtual WindowRootAccess
{
public:
    // next access rule of a device
    void on_access_rule_cycled(std::function<void(int)> handler);
    void invoke_access_rule_cycled(int device);
    // next curfew preset of a device
    void on_access_curfew_cycled(std::function<void(int)> handler);
    void invoke_access_curfew_cycled(int device);
    // pause a device's Internet for an hour, or end the pause
    void on_access_pause_toggled(std::function<void(int)> handler);
    void invoke_access_pause_toggled(int device);
    // toggle the mark that the rule is set in the router
    void on_access_done_toggled(std::function<void(int)> handler);
    void invoke_access_done_toggled(int device);
    // pause or resume every device
    void on_pause_everyone_toggled(std::function<void()> handler);
    void invoke_pause_everyone_toggled();
    // a device kind and way to join was chosen
    void on_add_kind_chosen(std::function<void(const QString&, bool)> handler);
    void invoke_add_kind_chosen(const QString& kind, bool by_cable);
    // reset the Add a Device page
    void on_add_device_reset(std::function<void()> handler);
    void invoke_add_device_reset();
    // read this computer's Wi-Fi name and security
    void on_wifi_details_load(std::function<void()> handler);
    void invoke_wifi_details_load();
    // reveal the Wi-Fi password with the join code
    void on_wifi_password_show(std::function<void()> handler);
    void invoke_wifi_password_show();
    // hide the Wi-Fi password and join code
    void on_wifi_password_hide(std::function<void()> handler);
    void invoke_wifi_password_hide();
    // run the Wi-Fi security review
    void on_wifi_review_requested(std::function<void()> handler);
    void invoke_wifi_review_requested();
    // rate the Wi-Fi password's strength
    void on_wifi_password_check_requested(std::function<void()> handler);
    void invoke_wifi_password_check_requested();
    // store a device's friendly name
    void on_device_renamed(std::function<void(int, const QString&)> handler);
    void invoke_device_renamed(int device, const QString& name);
    // put a device into a group
    void on_device_group_chosen(std::function<void(int, const QString&)> handler);
    void invoke_device_group_chosen(int device, const QString& group);
    // store a device's shown kind and picture
    void on_device_picture_chosen(std::function<void(int, const QString&)> handler);
    void invoke_device_picture_chosen(int device, const QString& kind);
    // toggle a device's trusted mark
    void on_device_trust_toggled(std::function<void(int)> handler);
    void invoke_device_trust_toggled(int device);
    // toggle a device's intruder mark
    void on_device_intruder_toggled(std::function<void(int)> handler);
    void invoke_device_intruder_toggled(int device);
    // switch a device between Wi-Fi and wired
    void on_device_connection_toggled(std::function<void(int)> handler);
    void invoke_device_connection_toggled(int device);
    // forget a device
    void on_remove_device(std::function<void(int)> handler);
    void invoke_remove_device(int device);
    // open a device's web page
    void on_device_page_opened(std::function<void(int)> handler);
    void invoke_device_page_opened(int device);
    // add a device group
    void on_group_added(std::function<void(const QString&)> handler);
    void invoke_group_added(const QString& name);
    // remove a device group
    void on_group_removed(std::function<void(const QString&)> handler);
    void invoke_group_removed(const QString& name);
    // rename a device group
    void on_group_renamed(std::function<void(const QString&, const QString&)> handler);
    void invoke_group_renamed(const QString& old_name, const QString& new_name);
    // open a group on the map
    void on_map_group_toggled(std::function<void(const QString&)> handler);
    void invoke_map_group_toggled(const QString& group);
    // choose the map's "Show:" filter
    void on_map_show_chosen(std::function<void(int)> handler);
    void invoke_map_show_chosen(int filter);
    // switch listing offline devices
    void on_show_offline_changed(std::function<void(bool)> handler);
    void invoke_show_offline_changed(bool on);
    // a scan's result arrived
    void on_scan_finished(std::function<void()> handler);
    void invoke_scan_finished();
    // the toolbar's "Refresh"
    void on_refresh_requested(std::function<void()> handler);
    void invoke_refresh_requested();
    // the network configuration changed (Link results)
    void on_config_changed(std::function<void()> handler);
    void invoke_config_changed();
    // run the Status page's quick check
    void on_status_check_requested(std::function<void()> handler);
    void invoke_status_check_requested();
    // run the LAN check
    void on_lan_check_requested(std::function<void()> handler);
    void invoke_lan_check_requested();
    // read the wired ports
    void on_wired_check_requested(std::function<void()> handler);
    void invoke_wired_check_requested();
    // run the Internet test
    void on_internet_test_requested(std::function<void()> handler);
    void invoke_internet_test_requested();
    // run a network tool ("ping", "trace", "route", "lookup")
    void on_tool_requested(std::function<void(const QString&, const QString&)> handler);
    void invoke_tool_requested(const QString& tool, const QString& target);
    // read the Wi-Fi networks in reach
    void on_wifi_list_requested(std::function<void()> handler);
    void invoke_wifi_list_requested();
    // join a Wi-Fi network
    void on_wifi_join(std::function<void(int, const QString&)> handler);
    void invoke_wifi_join(int network, const QString& password);
    // check the firewall
    void on_firewall_check_requested(std::function<void()> handler);
    void invoke_firewall_check_requested();
    // turn the firewall on
    void on_firewall_turn_on(std::function<void()> handler);
    void invoke_firewall_turn_on();
    // let the Link port through the firewall
    void on_firewall_allow_link(std::function<void()> handler);
    void invoke_firewall_allow_link();
    // the window passes each change of firewall_alert_text
    void on_firewall_alert_changed(std::function<void(const QString&)> handler);
    void invoke_firewall_alert_changed(const QString& alert);
    // the Internet test's alert
    void on_internet_alert_changed(std::function<void(const QString&)> handler);
    void invoke_internet_alert_changed(const QString& alert);
    // switch the public address look-up
    void on_external_ip_changed(std::function<void(bool)> handler);
    void invoke_external_ip_changed(bool on);
    // switch device probing
    void on_probe_changed(std::function<void(bool)> handler);
    void invoke_probe_changed(bool on);
    // make a new Link
    void on_make_link(std::function<void(const QString&)> handler);
    void invoke_make_link(const QString& name);
    // ask a computer to let this one join its Link
    void on_join_link_requested(std::function<void(const QString&, const QString&)> handler);
    void invoke_join_link_requested(const QString& address, const QString& link_name);
    // leave the Link
    void on_leave_link(std::function<void()> handler);
    void invoke_leave_link();
    // admit a computer
    void on_join_request_approved(std::function<void(int)> handler);
    void invoke_join_request_approved(int request);
    // refuse a computer
    void on_join_request_denied(std::function<void(int)> handler);
    void invoke_join_request_denied(int request);
    // remove a computer from the Link
    void on_remove_linked_computer(std::function<void(int)> handler);
    void invoke_remove_linked_computer(int computer);
    // search the home network for Links
    void on_link_search_requested(std::function<void()> handler);
    void invoke_link_search_requested();
    // the Link page was shown: offer the Link port question
    void on_link_port_check_requested(std::function<void()> handler);
    void invoke_link_port_check_requested();
    // ask for the Links that can be joined
    void on_joinable_links_requested(std::function<void()> handler);
    void invoke_joinable_links_requested();
    // answer to the Link port question
    void on_link_port_answered(std::function<void(bool)> handler);
    void invoke_link_port_answered(bool open);
    // let the user pick a folder to share
    void on_choose_share_folder(std::function<void()> handler);
    void invoke_choose_share_folder();
    // share the chosen folder
    void on_share_folder_requested(std::function<void()> handler);
    void invoke_share_folder_requested();
    // stop sharing a folder
    void on_stop_share(std::function<void(const QString&)> handler);
    void invoke_stop_share(const QString& share_name);
    // open the "share-pass" dialog
    void on_make_sharing_account(std::function<void()> handler);
    void invoke_make_sharing_account();
    // switch folder sharing on
    void on_sharing_setup_requested(std::function<void()> handler);
    void invoke_sharing_setup_requested();
    // read this computer's sharing state
    void on_sharing_state_requested(std::function<void()> handler);
    void invoke_sharing_state_requested();
    // run the sharing check and its fixes
    void on_fix_sharing_problems(std::function<void()> handler);
    void invoke_fix_sharing_problems();
    // search the network for shares
    void on_share_search_requested(std::function<void()> handler);
    void invoke_share_search_requested();
    // open or close a computer's folder rows
    void on_share_computer_toggled(std::function<void(const QString&)> handler);
    void invoke_share_computer_toggled(const QString& computer);
    // open a shares window on a folder
    void on_browse_folder(std::function<void(const QString&, const QString&, const QString&)> handler);
    void invoke_browse_folder(const QString& computer, const QString& share, const QString& folder);
    // open a location in the file manager
    void on_open_in_file_manager(std::function<void(const QString&)> handler);
    void invoke_open_in_file_manager(const QString& location);
    // sign in to another computer's share
    void on_sign_in(std::function<void(const QString&, const QString&, const QString&, const QString&, bool)> handler);
    void invoke_sign_in(const QString& computer,
        const QString& share,
        const QString& password,
        const QString& user,
        bool remember);
    // forget a sign-in
    void on_sign_out(std::function<void(const QString&, const QString&)> handler);
    void invoke_sign_out(const QString& computer, const QString& share);
    // install the helper that remembers sign-ins
    void on_keyring_helper_install(std::function<void()> handler);
    void invoke_keyring_helper_install();
    // read this computer's printers
    void on_printers_refresh(std::function<void()> handler);
    void invoke_printers_refresh();
    // search the network for printers
    void on_printer_search_requested(std::function<void()> handler);
    void invoke_printer_search_requested();
    // share or unshare a printer
    void on_printer_sharing_changed(std::function<void(const QString&, bool)> handler);
    void invoke_printer_sharing_changed(const QString& printer, bool shared);
    // switch printer sharing on
    void on_printer_sharing_on_requested(std::function<void()> handler);
    void invoke_printer_sharing_on_requested();
    // set up the printing software
    void on_printing_setup_requested(std::function<void()> handler);
    void invoke_printing_setup_requested();
    // add a network printer
    void on_network_printer_added(std::function<void(int)> handler);
    void invoke_network_printer_added(int printer);
    // remove a network printer
    void on_network_printer_removed(std::function<void(int)> handler);
    void invoke_network_printer_removed(int printer);
    // remove one of this computer's printers
    void on_printer_removed(std::function<void(const QString&)> handler);
    void invoke_printer_removed(const QString& printer);
    // print a test page
    void on_test_page_requested(std::function<void(const QString&)> handler);
    void invoke_test_page_requested(const QString& printer);
    // run an admin action ("signin", "lock", "setup", ...)
    void on_admin_action(std::function<void(const QString&)> handler);
    void invoke_admin_action(const QString& action);
    // the dialog's first button
    void on_dialog_first_pressed(std::function<void()> handler);
    void invoke_dialog_first_pressed();
    // the dialog's second action
    void on_dialog_second_pressed(std::function<void()> handler);
    void invoke_dialog_second_pressed();
    // the dialog was closed
    void on_dialog_closed(std::function<void()> handler);
    void invoke_dialog_closed();
    // strength hint under a password entry
    void on_password_hint(std::function<QString(const QString&, int)> handler);
    [[nodiscard]] QString invoke_password_hint(const QString& password, int min_length);
    // result of the computer-administrator check
    void on_admin_reset_checked(std::function<void(bool, const QString&)> handler);
    void invoke_admin_reset_checked(bool confirmed, const QString& error);
    // switch start at login
    void on_start_at_login_changed(std::function<void(bool)> handler);
    void invoke_start_at_login_changed(bool on);
    // switch alert sounds
    void on_alert_sounds_changed(std::function<void(bool)> handler);
    void invoke_alert_sounds_changed(bool on);
    // switch the star animation
    void on_stars_anim_changed(std::function<void(bool)> handler);
    void invoke_stars_anim_changed(bool on);
    // choose a colour theme
    void on_theme_chosen(std::function<void(const QString&)> handler);
    void invoke_theme_chosen(const QString& theme_id);
    // choose a folder colour
    void on_folder_style_chosen(std::function<void(const QString&)> handler);
    void invoke_folder_style_chosen(const QString& colour_id);
    // choose a map pedestal colour
    void on_pad_style_chosen(std::function<void(const QString&)> handler);
    void invoke_pad_style_chosen(const QString& colour_id);
    // switch Bright Eye Protection
    void on_bright_eye_changed(std::function<void(bool)> handler);
    void invoke_bright_eye_changed(bool on);
    // choose the button style
    void on_button_style_chosen(std::function<void(int)> handler);
    void invoke_button_style_chosen(int style);
    // choose the main-button style
    void on_main_button_style_chosen(std::function<void(int)> handler);
    void invoke_main_button_style_chosen(int style);
    // choose the map background
    void on_map_background_chosen(std::function<void(const QString&)> handler);
    void invoke_map_background_chosen(const QString& name);
    // restore the default looks
    void on_looks_reset(std::function<void()> handler);
    void invoke_looks_reset();
    // make the desktop shortcuts again
    void on_desktop_icons_requested(std::function<void()> handler);
    void invoke_desktop_icons_requested();
    // lay out a help topic
    void on_help_document_opened(std::function<void(const QString&)> handler);
    void invoke_help_document_opened(const QString& topic_id);
    // open the maker's page for a link
    void on_support_link_opened(std::function<void(const QString&)> handler);
    void invoke_support_link_opened(const QString& link_id);
};

/// Every callback name, in the order they are declared.
extern const std::array<const char*, 96> main_window_callback_names;

} // namespace lib
