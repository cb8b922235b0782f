#include "lib/main_window/main_window_callbacks.h"

namespace lib
{

void MainWindowCallbacks::on_access_rule_cycled(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("access_rule_cycled", nullptr);
    install_callback("access_rule_cycled", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_access_rule_cycled(int device)
{
    invoke_callback("access_rule_cycled", {QVariant(device)});
}

void MainWindowCallbacks::on_access_curfew_cycled(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("access_curfew_cycled", nullptr);
    install_callback("access_curfew_cycled", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_access_curfew_cycled(int device)
{
    invoke_callback("access_curfew_cycled", {QVariant(device)});
}

void MainWindowCallbacks::on_access_pause_toggled(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("access_pause_toggled", nullptr);
    install_callback("access_pause_toggled", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_access_pause_toggled(int device)
{
    invoke_callback("access_pause_toggled", {QVariant(device)});
}

void MainWindowCallbacks::on_access_done_toggled(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("access_done_toggled", nullptr);
    install_callback("access_done_toggled", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_access_done_toggled(int device)
{
    invoke_callback("access_done_toggled", {QVariant(device)});
}

void MainWindowCallbacks::on_pause_everyone_toggled(std::function<void()> handler)
{
    if (!handler)
        return install_callback("pause_everyone_toggled", nullptr);
    install_callback("pause_everyone_toggled", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_pause_everyone_toggled()
{
    invoke_callback("pause_everyone_toggled", {});
}

void MainWindowCallbacks::on_add_kind_chosen(std::function<void(const QString&, bool)> handler)
{
    if (!handler)
        return install_callback("add_kind_chosen", nullptr);
    install_callback("add_kind_chosen", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString(), arguments.value(1).toBool());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_add_kind_chosen(const QString& kind, bool by_cable)
{
    invoke_callback("add_kind_chosen", {QVariant(kind), QVariant(by_cable)});
}

void MainWindowCallbacks::on_add_device_reset(std::function<void()> handler)
{
    if (!handler)
        return install_callback("add_device_reset", nullptr);
    install_callback("add_device_reset", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_add_device_reset()
{
    invoke_callback("add_device_reset", {});
}

void MainWindowCallbacks::on_wifi_details_load(std::function<void()> handler)
{
    if (!handler)
        return install_callback("wifi_details_load", nullptr);
    install_callback("wifi_details_load", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_wifi_details_load()
{
    invoke_callback("wifi_details_load", {});
}

void MainWindowCallbacks::on_wifi_password_show(std::function<void()> handler)
{
    if (!handler)
        return install_callback("wifi_password_show", nullptr);
    install_callback("wifi_password_show", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_wifi_password_show()
{
    invoke_callback("wifi_password_show", {});
}

void MainWindowCallbacks::on_wifi_password_hide(std::function<void()> handler)
{
    if (!handler)
        return install_callback("wifi_password_hide", nullptr);
    install_callback("wifi_password_hide", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_wifi_password_hide()
{
    invoke_callback("wifi_password_hide", {});
}

void MainWindowCallbacks::on_wifi_review_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("wifi_review_requested", nullptr);
    install_callback("wifi_review_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_wifi_review_requested()
{
    invoke_callback("wifi_review_requested", {});
}

void MainWindowCallbacks::on_wifi_password_check_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("wifi_password_check_requested", nullptr);
    install_callback("wifi_password_check_requested",
        [handler = std::move(handler)](const QVariantList& /*arguments*/) {
            handler();
            return QVariant();
        });
}

void MainWindowCallbacks::invoke_wifi_password_check_requested()
{
    invoke_callback("wifi_password_check_requested", {});
}

void MainWindowCallbacks::on_device_renamed(std::function<void(int, const QString&)> handler)
{
    if (!handler)
        return install_callback("device_renamed", nullptr);
    install_callback("device_renamed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt(), arguments.value(1).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_device_renamed(int device, const QString& name)
{
    invoke_callback("device_renamed", {QVariant(device), QVariant(name)});
}

void MainWindowCallbacks::on_device_group_chosen(std::function<void(int, const QString&)> handler)
{
    if (!handler)
        return install_callback("device_group_chosen", nullptr);
    install_callback("device_group_chosen", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt(), arguments.value(1).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_device_group_chosen(int device, const QString& group)
{
    invoke_callback("device_group_chosen", {QVariant(device), QVariant(group)});
}

void MainWindowCallbacks::on_device_picture_chosen(std::function<void(int, const QString&)> handler)
{
    if (!handler)
        return install_callback("device_picture_chosen", nullptr);
    install_callback("device_picture_chosen", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt(), arguments.value(1).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_device_picture_chosen(int device, const QString& kind)
{
    invoke_callback("device_picture_chosen", {QVariant(device), QVariant(kind)});
}

void MainWindowCallbacks::on_device_trust_toggled(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("device_trust_toggled", nullptr);
    install_callback("device_trust_toggled", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_device_trust_toggled(int device)
{
    invoke_callback("device_trust_toggled", {QVariant(device)});
}

void MainWindowCallbacks::on_device_intruder_toggled(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("device_intruder_toggled", nullptr);
    install_callback("device_intruder_toggled", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_device_intruder_toggled(int device)
{
    invoke_callback("device_intruder_toggled", {QVariant(device)});
}

void MainWindowCallbacks::on_device_connection_toggled(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("device_connection_toggled", nullptr);
    install_callback("device_connection_toggled", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_device_connection_toggled(int device)
{
    invoke_callback("device_connection_toggled", {QVariant(device)});
}

void MainWindowCallbacks::on_remove_device(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("remove_device", nullptr);
    install_callback("remove_device", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_remove_device(int device)
{
    invoke_callback("remove_device", {QVariant(device)});
}

void MainWindowCallbacks::on_device_page_opened(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("device_page_opened", nullptr);
    install_callback("device_page_opened", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_device_page_opened(int device)
{
    invoke_callback("device_page_opened", {QVariant(device)});
}

void MainWindowCallbacks::on_group_added(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("group_added", nullptr);
    install_callback("group_added", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_group_added(const QString& name)
{
    invoke_callback("group_added", {QVariant(name)});
}

void MainWindowCallbacks::on_group_removed(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("group_removed", nullptr);
    install_callback("group_removed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_group_removed(const QString& name)
{
    invoke_callback("group_removed", {QVariant(name)});
}

void MainWindowCallbacks::on_group_renamed(std::function<void(const QString&, const QString&)> handler)
{
    if (!handler)
        return install_callback("group_renamed", nullptr);
    install_callback("group_renamed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString(), arguments.value(1).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_group_renamed(const QString& old_name, const QString& new_name)
{
    invoke_callback("group_renamed", {QVariant(old_name), QVariant(new_name)});
}

void MainWindowCallbacks::on_map_group_toggled(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("map_group_toggled", nullptr);
    install_callback("map_group_toggled", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_map_group_toggled(const QString& group)
{
    invoke_callback("map_group_toggled", {QVariant(group)});
}

void MainWindowCallbacks::on_map_show_chosen(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("map_show_chosen", nullptr);
    install_callback("map_show_chosen", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_map_show_chosen(int filter)
{
    invoke_callback("map_show_chosen", {QVariant(filter)});
}

void MainWindowCallbacks::on_show_offline_changed(std::function<void(bool)> handler)
{
    if (!handler)
        return install_callback("show_offline_changed", nullptr);
    install_callback("show_offline_changed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toBool());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_show_offline_changed(bool on)
{
    invoke_callback("show_offline_changed", {QVariant(on)});
}

void MainWindowCallbacks::on_scan_finished(std::function<void()> handler)
{
    if (!handler)
        return install_callback("scan_finished", nullptr);
    install_callback("scan_finished", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_scan_finished()
{
    invoke_callback("scan_finished", {});
}

void MainWindowCallbacks::on_refresh_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("refresh_requested", nullptr);
    install_callback("refresh_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_refresh_requested()
{
    invoke_callback("refresh_requested", {});
}

void MainWindowCallbacks::on_config_changed(std::function<void()> handler)
{
    if (!handler)
        return install_callback("config_changed", nullptr);
    install_callback("config_changed", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_config_changed()
{
    invoke_callback("config_changed", {});
}

void MainWindowCallbacks::on_status_check_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("status_check_requested", nullptr);
    install_callback("status_check_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_status_check_requested()
{
    invoke_callback("status_check_requested", {});
}

void MainWindowCallbacks::on_lan_check_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("lan_check_requested", nullptr);
    install_callback("lan_check_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_lan_check_requested()
{
    invoke_callback("lan_check_requested", {});
}

void MainWindowCallbacks::on_wired_check_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("wired_check_requested", nullptr);
    install_callback("wired_check_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_wired_check_requested()
{
    invoke_callback("wired_check_requested", {});
}

void MainWindowCallbacks::on_internet_test_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("internet_test_requested", nullptr);
    install_callback("internet_test_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_internet_test_requested()
{
    invoke_callback("internet_test_requested", {});
}

void MainWindowCallbacks::on_tool_requested(std::function<void(const QString&, const QString&)> handler)
{
    if (!handler)
        return install_callback("tool_requested", nullptr);
    install_callback("tool_requested", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString(), arguments.value(1).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_tool_requested(const QString& tool, const QString& target)
{
    invoke_callback("tool_requested", {QVariant(tool), QVariant(target)});
}

void MainWindowCallbacks::on_wifi_list_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("wifi_list_requested", nullptr);
    install_callback("wifi_list_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_wifi_list_requested()
{
    invoke_callback("wifi_list_requested", {});
}

void MainWindowCallbacks::on_wifi_join(std::function<void(int, const QString&)> handler)
{
    if (!handler)
        return install_callback("wifi_join", nullptr);
    install_callback("wifi_join", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt(), arguments.value(1).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_wifi_join(int network, const QString& password)
{
    invoke_callback("wifi_join", {QVariant(network), QVariant(password)});
}

void MainWindowCallbacks::on_firewall_check_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("firewall_check_requested", nullptr);
    install_callback("firewall_check_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_firewall_check_requested()
{
    invoke_callback("firewall_check_requested", {});
}

void MainWindowCallbacks::on_firewall_turn_on(std::function<void()> handler)
{
    if (!handler)
        return install_callback("firewall_turn_on", nullptr);
    install_callback("firewall_turn_on", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_firewall_turn_on()
{
    invoke_callback("firewall_turn_on", {});
}

void MainWindowCallbacks::on_firewall_allow_link(std::function<void()> handler)
{
    if (!handler)
        return install_callback("firewall_allow_link", nullptr);
    install_callback("firewall_allow_link", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_firewall_allow_link()
{
    invoke_callback("firewall_allow_link", {});
}

void MainWindowCallbacks::on_firewall_alert_changed(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("firewall_alert_changed", nullptr);
    install_callback("firewall_alert_changed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_firewall_alert_changed(const QString& alert)
{
    invoke_callback("firewall_alert_changed", {QVariant(alert)});
}

void MainWindowCallbacks::on_internet_alert_changed(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("internet_alert_changed", nullptr);
    install_callback("internet_alert_changed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_internet_alert_changed(const QString& alert)
{
    invoke_callback("internet_alert_changed", {QVariant(alert)});
}

void MainWindowCallbacks::on_external_ip_changed(std::function<void(bool)> handler)
{
    if (!handler)
        return install_callback("external_ip_changed", nullptr);
    install_callback("external_ip_changed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toBool());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_external_ip_changed(bool on)
{
    invoke_callback("external_ip_changed", {QVariant(on)});
}

void MainWindowCallbacks::on_probe_changed(std::function<void(bool)> handler)
{
    if (!handler)
        return install_callback("probe_changed", nullptr);
    install_callback("probe_changed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toBool());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_probe_changed(bool on)
{
    invoke_callback("probe_changed", {QVariant(on)});
}

void MainWindowCallbacks::on_make_link(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("make_link", nullptr);
    install_callback("make_link", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_make_link(const QString& name)
{
    invoke_callback("make_link", {QVariant(name)});
}

void MainWindowCallbacks::on_join_link_requested(std::function<void(const QString&, const QString&)> handler)
{
    if (!handler)
        return install_callback("join_link_requested", nullptr);
    install_callback("join_link_requested", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString(), arguments.value(1).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_join_link_requested(const QString& address, const QString& link_name)
{
    invoke_callback("join_link_requested", {QVariant(address), QVariant(link_name)});
}

void MainWindowCallbacks::on_leave_link(std::function<void()> handler)
{
    if (!handler)
        return install_callback("leave_link", nullptr);
    install_callback("leave_link", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_leave_link()
{
    invoke_callback("leave_link", {});
}

void MainWindowCallbacks::on_join_request_approved(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("join_request_approved", nullptr);
    install_callback("join_request_approved", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_join_request_approved(int request)
{
    invoke_callback("join_request_approved", {QVariant(request)});
}

void MainWindowCallbacks::on_join_request_denied(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("join_request_denied", nullptr);
    install_callback("join_request_denied", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_join_request_denied(int request)
{
    invoke_callback("join_request_denied", {QVariant(request)});
}

void MainWindowCallbacks::on_remove_linked_computer(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("remove_linked_computer", nullptr);
    install_callback("remove_linked_computer", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_remove_linked_computer(int computer)
{
    invoke_callback("remove_linked_computer", {QVariant(computer)});
}

void MainWindowCallbacks::on_link_search_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("link_search_requested", nullptr);
    install_callback("link_search_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_link_search_requested()
{
    invoke_callback("link_search_requested", {});
}

void MainWindowCallbacks::on_link_port_check_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("link_port_check_requested", nullptr);
    install_callback("link_port_check_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_link_port_check_requested()
{
    invoke_callback("link_port_check_requested", {});
}

void MainWindowCallbacks::on_joinable_links_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("joinable_links_requested", nullptr);
    install_callback("joinable_links_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_joinable_links_requested()
{
    invoke_callback("joinable_links_requested", {});
}

void MainWindowCallbacks::on_link_port_answered(std::function<void(bool)> handler)
{
    if (!handler)
        return install_callback("link_port_answered", nullptr);
    install_callback("link_port_answered", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toBool());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_link_port_answered(bool open)
{
    invoke_callback("link_port_answered", {QVariant(open)});
}

void MainWindowCallbacks::on_choose_share_folder(std::function<void()> handler)
{
    if (!handler)
        return install_callback("choose_share_folder", nullptr);
    install_callback("choose_share_folder", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_choose_share_folder()
{
    invoke_callback("choose_share_folder", {});
}

void MainWindowCallbacks::on_share_folder_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("share_folder_requested", nullptr);
    install_callback("share_folder_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_share_folder_requested()
{
    invoke_callback("share_folder_requested", {});
}

void MainWindowCallbacks::on_stop_share(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("stop_share", nullptr);
    install_callback("stop_share", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_stop_share(const QString& share_name)
{
    invoke_callback("stop_share", {QVariant(share_name)});
}

void MainWindowCallbacks::on_make_sharing_account(std::function<void()> handler)
{
    if (!handler)
        return install_callback("make_sharing_account", nullptr);
    install_callback("make_sharing_account", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_make_sharing_account()
{
    invoke_callback("make_sharing_account", {});
}

void MainWindowCallbacks::on_sharing_setup_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("sharing_setup_requested", nullptr);
    install_callback("sharing_setup_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_sharing_setup_requested()
{
    invoke_callback("sharing_setup_requested", {});
}

void MainWindowCallbacks::on_sharing_state_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("sharing_state_requested", nullptr);
    install_callback("sharing_state_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_sharing_state_requested()
{
    invoke_callback("sharing_state_requested", {});
}

void MainWindowCallbacks::on_fix_sharing_problems(std::function<void()> handler)
{
    if (!handler)
        return install_callback("fix_sharing_problems", nullptr);
    install_callback("fix_sharing_problems", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_fix_sharing_problems()
{
    invoke_callback("fix_sharing_problems", {});
}

void MainWindowCallbacks::on_share_search_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("share_search_requested", nullptr);
    install_callback("share_search_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_share_search_requested()
{
    invoke_callback("share_search_requested", {});
}

void MainWindowCallbacks::on_share_computer_toggled(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("share_computer_toggled", nullptr);
    install_callback("share_computer_toggled", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_share_computer_toggled(const QString& computer)
{
    invoke_callback("share_computer_toggled", {QVariant(computer)});
}

void MainWindowCallbacks::on_browse_folder(std::function<void(const QString&, const QString&, const QString&)> handler)
{
    if (!handler)
        return install_callback("browse_folder", nullptr);
    install_callback("browse_folder", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString(), arguments.value(1).toString(), arguments.value(2).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_browse_folder(const QString& computer, const QString& share, const QString& folder)
{
    invoke_callback("browse_folder", {QVariant(computer), QVariant(share), QVariant(folder)});
}

void MainWindowCallbacks::on_open_in_file_manager(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("open_in_file_manager", nullptr);
    install_callback("open_in_file_manager", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_open_in_file_manager(const QString& location)
{
    invoke_callback("open_in_file_manager", {QVariant(location)});
}

void MainWindowCallbacks::on_sign_in(
    std::function<void(const QString&, const QString&, const QString&, const QString&, bool)> handler)
{
    if (!handler)
        return install_callback("sign_in", nullptr);
    install_callback("sign_in", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString(),
            arguments.value(1).toString(),
            arguments.value(2).toString(),
            arguments.value(3).toString(),
            arguments.value(4).toBool());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_sign_in(const QString& computer,
    const QString& share,
    const QString& password,
    const QString& user,
    bool remember)
{
    invoke_callback("sign_in",
        {QVariant(computer), QVariant(share), QVariant(password), QVariant(user), QVariant(remember)});
}

void MainWindowCallbacks::on_sign_out(std::function<void(const QString&, const QString&)> handler)
{
    if (!handler)
        return install_callback("sign_out", nullptr);
    install_callback("sign_out", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString(), arguments.value(1).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_sign_out(const QString& computer, const QString& share)
{
    invoke_callback("sign_out", {QVariant(computer), QVariant(share)});
}

void MainWindowCallbacks::on_keyring_helper_install(std::function<void()> handler)
{
    if (!handler)
        return install_callback("keyring_helper_install", nullptr);
    install_callback("keyring_helper_install", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_keyring_helper_install()
{
    invoke_callback("keyring_helper_install", {});
}

void MainWindowCallbacks::on_printers_refresh(std::function<void()> handler)
{
    if (!handler)
        return install_callback("printers_refresh", nullptr);
    install_callback("printers_refresh", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_printers_refresh()
{
    invoke_callback("printers_refresh", {});
}

void MainWindowCallbacks::on_printer_search_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("printer_search_requested", nullptr);
    install_callback("printer_search_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_printer_search_requested()
{
    invoke_callback("printer_search_requested", {});
}

void MainWindowCallbacks::on_printer_sharing_changed(std::function<void(const QString&, bool)> handler)
{
    if (!handler)
        return install_callback("printer_sharing_changed", nullptr);
    install_callback("printer_sharing_changed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString(), arguments.value(1).toBool());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_printer_sharing_changed(const QString& printer, bool shared)
{
    invoke_callback("printer_sharing_changed", {QVariant(printer), QVariant(shared)});
}

void MainWindowCallbacks::on_printer_sharing_on_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("printer_sharing_on_requested", nullptr);
    install_callback("printer_sharing_on_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_printer_sharing_on_requested()
{
    invoke_callback("printer_sharing_on_requested", {});
}

void MainWindowCallbacks::on_printing_setup_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("printing_setup_requested", nullptr);
    install_callback("printing_setup_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_printing_setup_requested()
{
    invoke_callback("printing_setup_requested", {});
}

void MainWindowCallbacks::on_network_printer_added(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("network_printer_added", nullptr);
    install_callback("network_printer_added", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_network_printer_added(int printer)
{
    invoke_callback("network_printer_added", {QVariant(printer)});
}

void MainWindowCallbacks::on_network_printer_removed(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("network_printer_removed", nullptr);
    install_callback("network_printer_removed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_network_printer_removed(int printer)
{
    invoke_callback("network_printer_removed", {QVariant(printer)});
}

void MainWindowCallbacks::on_printer_removed(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("printer_removed", nullptr);
    install_callback("printer_removed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_printer_removed(const QString& printer)
{
    invoke_callback("printer_removed", {QVariant(printer)});
}

void MainWindowCallbacks::on_test_page_requested(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("test_page_requested", nullptr);
    install_callback("test_page_requested", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_test_page_requested(const QString& printer)
{
    invoke_callback("test_page_requested", {QVariant(printer)});
}

void MainWindowCallbacks::on_admin_action(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("admin_action", nullptr);
    install_callback("admin_action", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_admin_action(const QString& action)
{
    invoke_callback("admin_action", {QVariant(action)});
}

void MainWindowCallbacks::on_dialog_first_pressed(std::function<void()> handler)
{
    if (!handler)
        return install_callback("dialog_first_pressed", nullptr);
    install_callback("dialog_first_pressed", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_dialog_first_pressed()
{
    invoke_callback("dialog_first_pressed", {});
}

void MainWindowCallbacks::on_dialog_second_pressed(std::function<void()> handler)
{
    if (!handler)
        return install_callback("dialog_second_pressed", nullptr);
    install_callback("dialog_second_pressed", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_dialog_second_pressed()
{
    invoke_callback("dialog_second_pressed", {});
}

void MainWindowCallbacks::on_dialog_closed(std::function<void()> handler)
{
    if (!handler)
        return install_callback("dialog_closed", nullptr);
    install_callback("dialog_closed", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_dialog_closed()
{
    invoke_callback("dialog_closed", {});
}

void MainWindowCallbacks::on_password_hint(std::function<QString(const QString&, int)> handler)
{
    if (!handler)
        install_callback("password_hint", nullptr);
    else
        install_callback("password_hint", [handler = std::move(handler)](const QVariantList& arguments) {
            return QVariant(handler(arguments.value(0).toString(), arguments.value(1).toInt()));
        });
    // The window's bindings that show a hint read this count, so they ask the new handler at once.
    write("password_hint_handlers", read_int("password_hint_handlers") + 1);
}

QString MainWindowCallbacks::invoke_password_hint(const QString& password, int min_length)
{
    return invoke_callback("password_hint", {QVariant(password), QVariant(min_length)}).toString();
}

void MainWindowCallbacks::on_admin_reset_checked(std::function<void(bool, const QString&)> handler)
{
    if (!handler)
        return install_callback("admin_reset_checked", nullptr);
    install_callback("admin_reset_checked", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toBool(), arguments.value(1).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_admin_reset_checked(bool confirmed, const QString& error)
{
    invoke_callback("admin_reset_checked", {QVariant(confirmed), QVariant(error)});
}

void MainWindowCallbacks::on_start_at_login_changed(std::function<void(bool)> handler)
{
    if (!handler)
        return install_callback("start_at_login_changed", nullptr);
    install_callback("start_at_login_changed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toBool());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_start_at_login_changed(bool on)
{
    invoke_callback("start_at_login_changed", {QVariant(on)});
}

void MainWindowCallbacks::on_alert_sounds_changed(std::function<void(bool)> handler)
{
    if (!handler)
        return install_callback("alert_sounds_changed", nullptr);
    install_callback("alert_sounds_changed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toBool());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_alert_sounds_changed(bool on)
{
    invoke_callback("alert_sounds_changed", {QVariant(on)});
}

void MainWindowCallbacks::on_stars_anim_changed(std::function<void(bool)> handler)
{
    if (!handler)
        return install_callback("stars_anim_changed", nullptr);
    install_callback("stars_anim_changed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toBool());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_stars_anim_changed(bool on)
{
    invoke_callback("stars_anim_changed", {QVariant(on)});
}

void MainWindowCallbacks::on_theme_chosen(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("theme_chosen", nullptr);
    install_callback("theme_chosen", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_theme_chosen(const QString& theme_id)
{
    invoke_callback("theme_chosen", {QVariant(theme_id)});
}

void MainWindowCallbacks::on_folder_style_chosen(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("folder_style_chosen", nullptr);
    install_callback("folder_style_chosen", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_folder_style_chosen(const QString& colour_id)
{
    invoke_callback("folder_style_chosen", {QVariant(colour_id)});
}

void MainWindowCallbacks::on_pad_style_chosen(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("pad_style_chosen", nullptr);
    install_callback("pad_style_chosen", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_pad_style_chosen(const QString& colour_id)
{
    invoke_callback("pad_style_chosen", {QVariant(colour_id)});
}

void MainWindowCallbacks::on_bright_eye_changed(std::function<void(bool)> handler)
{
    if (!handler)
        return install_callback("bright_eye_changed", nullptr);
    install_callback("bright_eye_changed", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toBool());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_bright_eye_changed(bool on)
{
    invoke_callback("bright_eye_changed", {QVariant(on)});
}

void MainWindowCallbacks::on_button_style_chosen(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("button_style_chosen", nullptr);
    install_callback("button_style_chosen", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_button_style_chosen(int style)
{
    invoke_callback("button_style_chosen", {QVariant(style)});
}

void MainWindowCallbacks::on_main_button_style_chosen(std::function<void(int)> handler)
{
    if (!handler)
        return install_callback("main_button_style_chosen", nullptr);
    install_callback("main_button_style_chosen", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toInt());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_main_button_style_chosen(int style)
{
    invoke_callback("main_button_style_chosen", {QVariant(style)});
}

void MainWindowCallbacks::on_map_background_chosen(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("map_background_chosen", nullptr);
    install_callback("map_background_chosen", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_map_background_chosen(const QString& name)
{
    invoke_callback("map_background_chosen", {QVariant(name)});
}

void MainWindowCallbacks::on_looks_reset(std::function<void()> handler)
{
    if (!handler)
        return install_callback("looks_reset", nullptr);
    install_callback("looks_reset", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_looks_reset()
{
    invoke_callback("looks_reset", {});
}

void MainWindowCallbacks::on_desktop_icons_requested(std::function<void()> handler)
{
    if (!handler)
        return install_callback("desktop_icons_requested", nullptr);
    install_callback("desktop_icons_requested", [handler = std::move(handler)](const QVariantList& /*arguments*/) {
        handler();
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_desktop_icons_requested()
{
    invoke_callback("desktop_icons_requested", {});
}

void MainWindowCallbacks::on_help_document_opened(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("help_document_opened", nullptr);
    install_callback("help_document_opened", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_help_document_opened(const QString& topic_id)
{
    invoke_callback("help_document_opened", {QVariant(topic_id)});
}

void MainWindowCallbacks::on_support_link_opened(std::function<void(const QString&)> handler)
{
    if (!handler)
        return install_callback("support_link_opened", nullptr);
    install_callback("support_link_opened", [handler = std::move(handler)](const QVariantList& arguments) {
        handler(arguments.value(0).toString());
        return QVariant();
    });
}

void MainWindowCallbacks::invoke_support_link_opened(const QString& link_id)
{
    invoke_callback("support_link_opened", {QVariant(link_id)});
}

const std::array<const char*, 96> main_window_callback_names{
    "access_rule_cycled",
    "access_curfew_cycled",
    "access_pause_toggled",
    "access_done_toggled",
    "pause_everyone_toggled",
    "add_kind_chosen",
    "add_device_reset",
    "wifi_details_load",
    "wifi_password_show",
    "wifi_password_hide",
    "wifi_review_requested",
    "wifi_password_check_requested",
    "device_renamed",
    "device_group_chosen",
    "device_picture_chosen",
    "device_trust_toggled",
    "device_intruder_toggled",
    "device_connection_toggled",
    "remove_device",
    "device_page_opened",
    "group_added",
    "group_removed",
    "group_renamed",
    "map_group_toggled",
    "map_show_chosen",
    "show_offline_changed",
    "scan_finished",
    "refresh_requested",
    "config_changed",
    "status_check_requested",
    "lan_check_requested",
    "wired_check_requested",
    "internet_test_requested",
    "tool_requested",
    "wifi_list_requested",
    "wifi_join",
    "firewall_check_requested",
    "firewall_turn_on",
    "firewall_allow_link",
    "firewall_alert_changed",
    "internet_alert_changed",
    "external_ip_changed",
    "probe_changed",
    "make_link",
    "join_link_requested",
    "leave_link",
    "join_request_approved",
    "join_request_denied",
    "remove_linked_computer",
    "link_search_requested",
    "link_port_check_requested",
    "joinable_links_requested",
    "link_port_answered",
    "choose_share_folder",
    "share_folder_requested",
    "stop_share",
    "make_sharing_account",
    "sharing_setup_requested",
    "sharing_state_requested",
    "fix_sharing_problems",
    "share_search_requested",
    "share_computer_toggled",
    "browse_folder",
    "open_in_file_manager",
    "sign_in",
    "sign_out",
    "keyring_helper_install",
    "printers_refresh",
    "printer_search_requested",
    "printer_sharing_changed",
    "printer_sharing_on_requested",
    "printing_setup_requested",
    "network_printer_added",
    "network_printer_removed",
    "printer_removed",
    "test_page_requested",
    "admin_action",
    "dialog_first_pressed",
    "dialog_second_pressed",
    "dialog_closed",
    "password_hint",
    "admin_reset_checked",
    "start_at_login_changed",
    "alert_sounds_changed",
    "stars_anim_changed",
    "theme_chosen",
    "folder_style_chosen",
    "pad_style_chosen",
    "bright_eye_changed",
    "button_style_chosen",
    "main_button_style_chosen",
    "map_background_chosen",
    "looks_reset",
    "desktop_icons_requested",
    "help_document_opened",
    "support_link_opened",
};

} // namespace lib
