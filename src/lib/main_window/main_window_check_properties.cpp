#include "lib/main_window/main_window_check_properties.h"

namespace lib
{

MainWindowCheckProperties::MainWindowCheckProperties()
    : m_status_check_list(std::make_unique<RowModel<StatusCheckRow>>())
    , m_lan_check_list(std::make_unique<RowModel<CheckResultRow>>())
    , m_dns_server_rows(std::make_unique<RowModel<DnsServerRow>>())
    , m_wired_port_rows(std::make_unique<RowModel<PortRow>>())
    , m_wifi_networks(std::make_unique<RowModel<WifiRow>>())
    , m_linked_computers(std::make_unique<RowModel<LinkComputerRow>>())
    , m_link_requests(std::make_unique<RowModel<JoinRequestRow>>())
    , m_joinable_links(std::make_unique<RowModel<JoinableLinkRow>>())
{
}

bool MainWindowCheckProperties::status_check_busy() const
{
    return read_bool("status_check_busy");
}

void MainWindowCheckProperties::set_status_check_busy(bool value)
{
    write("status_check_busy", value);
}

RowModel<StatusCheckRow>* MainWindowCheckProperties::status_check_list() const
{
    return m_status_check_list.get();
}

void MainWindowCheckProperties::set_status_check_list(std::vector<StatusCheckRow> rows)
{
    m_status_check_list->set_rows(std::move(rows));
}

QString MainWindowCheckProperties::status_check_text() const
{
    return read_text("status_check_text");
}

void MainWindowCheckProperties::set_status_check_text(const QString& value)
{
    write("status_check_text", value);
}

bool MainWindowCheckProperties::lan_check_busy() const
{
    return read_bool("lan_check_busy");
}

void MainWindowCheckProperties::set_lan_check_busy(bool value)
{
    write("lan_check_busy", value);
}

RowModel<CheckResultRow>* MainWindowCheckProperties::lan_check_list() const
{
    return m_lan_check_list.get();
}

void MainWindowCheckProperties::set_lan_check_list(std::vector<CheckResultRow> rows)
{
    m_lan_check_list->set_rows(std::move(rows));
}

QString MainWindowCheckProperties::lan_check_text() const
{
    return read_text("lan_check_text");
}

void MainWindowCheckProperties::set_lan_check_text(const QString& value)
{
    write("lan_check_text", value);
}

QString MainWindowCheckProperties::lan_check_done_text() const
{
    return read_text("lan_check_done_text");
}

void MainWindowCheckProperties::set_lan_check_done_text(const QString& value)
{
    write("lan_check_done_text", value);
}

bool MainWindowCheckProperties::internet_check_busy() const
{
    return read_bool("internet_check_busy");
}

void MainWindowCheckProperties::set_internet_check_busy(bool value)
{
    write("internet_check_busy", value);
}

QString MainWindowCheckProperties::internet_state() const
{
    return read_text("internet_state");
}

void MainWindowCheckProperties::set_internet_state(const QString& value)
{
    write("internet_state", value);
}

QString MainWindowCheckProperties::internet_verdict() const
{
    return read_text("internet_verdict");
}

void MainWindowCheckProperties::set_internet_verdict(const QString& value)
{
    write("internet_verdict", value);
}

QString MainWindowCheckProperties::internet_provider() const
{
    return read_text("internet_provider");
}

void MainWindowCheckProperties::set_internet_provider(const QString& value)
{
    write("internet_provider", value);
}

QString MainWindowCheckProperties::public_address() const
{
    return read_text("public_address");
}

void MainWindowCheckProperties::set_public_address(const QString& value)
{
    write("public_address", value);
}

QString MainWindowCheckProperties::isp_gateway() const
{
    return read_text("isp_gateway");
}

void MainWindowCheckProperties::set_isp_gateway(const QString& value)
{
    write("isp_gateway", value);
}

QString MainWindowCheckProperties::dns_used() const
{
    return read_text("dns_used");
}

void MainWindowCheckProperties::set_dns_used(const QString& value)
{
    write("dns_used", value);
}

RowModel<DnsServerRow>* MainWindowCheckProperties::dns_server_rows() const
{
    return m_dns_server_rows.get();
}

void MainWindowCheckProperties::set_dns_server_rows(std::vector<DnsServerRow> rows)
{
    m_dns_server_rows->set_rows(std::move(rows));
}

QString MainWindowCheckProperties::response_time_text() const
{
    return read_text("response_time_text");
}

void MainWindowCheckProperties::set_response_time_text(const QString& value)
{
    write("response_time_text", value);
}

QString MainWindowCheckProperties::download_speed_text() const
{
    return read_text("download_speed_text");
}

void MainWindowCheckProperties::set_download_speed_text(const QString& value)
{
    write("download_speed_text", value);
}

bool MainWindowCheckProperties::tool_busy() const
{
    return read_bool("tool_busy");
}

void MainWindowCheckProperties::set_tool_busy(bool value)
{
    write("tool_busy", value);
}

QString MainWindowCheckProperties::tool_command_text() const
{
    return read_text("tool_command_text");
}

void MainWindowCheckProperties::set_tool_command_text(const QString& value)
{
    write("tool_command_text", value);
}

QString MainWindowCheckProperties::tool_output() const
{
    return read_text("tool_output");
}

void MainWindowCheckProperties::set_tool_output(const QString& value)
{
    write("tool_output", value);
}

RowModel<PortRow>* MainWindowCheckProperties::wired_port_rows() const
{
    return m_wired_port_rows.get();
}

void MainWindowCheckProperties::set_wired_port_rows(std::vector<PortRow> rows)
{
    m_wired_port_rows->set_rows(std::move(rows));
}

bool MainWindowCheckProperties::wifi_busy() const
{
    return read_bool("wifi_busy");
}

void MainWindowCheckProperties::set_wifi_busy(bool value)
{
    write("wifi_busy", value);
}

RowModel<WifiRow>* MainWindowCheckProperties::wifi_networks() const
{
    return m_wifi_networks.get();
}

void MainWindowCheckProperties::set_wifi_networks(std::vector<WifiRow> rows)
{
    m_wifi_networks->set_rows(std::move(rows));
}

int MainWindowCheckProperties::wifi_selected() const
{
    return read_int("wifi_selected");
}

void MainWindowCheckProperties::set_wifi_selected(int value)
{
    write("wifi_selected", value);
}

QString MainWindowCheckProperties::wifi_join_password() const
{
    return read_text("wifi_join_password");
}

void MainWindowCheckProperties::set_wifi_join_password(const QString& value)
{
    write("wifi_join_password", value);
}

QString MainWindowCheckProperties::wifi_card_text() const
{
    return read_text("wifi_card_text");
}

void MainWindowCheckProperties::set_wifi_card_text(const QString& value)
{
    write("wifi_card_text", value);
}

bool MainWindowCheckProperties::wifi_list_failed() const
{
    return read_bool("wifi_list_failed");
}

void MainWindowCheckProperties::set_wifi_list_failed(bool value)
{
    write("wifi_list_failed", value);
}

QString MainWindowCheckProperties::wifi_message() const
{
    return read_text("wifi_message");
}

void MainWindowCheckProperties::set_wifi_message(const QString& value)
{
    write("wifi_message", value);
}

bool MainWindowCheckProperties::firewall_checking() const
{
    return read_bool("firewall_checking");
}

void MainWindowCheckProperties::set_firewall_checking(bool value)
{
    write("firewall_checking", value);
}

QString MainWindowCheckProperties::firewall_state_text() const
{
    return read_text("firewall_state_text");
}

void MainWindowCheckProperties::set_firewall_state_text(const QString& value)
{
    write("firewall_state_text", value);
}

QString MainWindowCheckProperties::firewall_checked_text() const
{
    return read_text("firewall_checked_text");
}

void MainWindowCheckProperties::set_firewall_checked_text(const QString& value)
{
    write("firewall_checked_text", value);
}

bool MainWindowCheckProperties::firewall_port_open() const
{
    return read_bool("firewall_port_open");
}

void MainWindowCheckProperties::set_firewall_port_open(bool value)
{
    write("firewall_port_open", value);
}

bool MainWindowCheckProperties::firewall_off() const
{
    return read_bool("firewall_off");
}

void MainWindowCheckProperties::set_firewall_off(bool value)
{
    write("firewall_off", value);
}

bool MainWindowCheckProperties::firewall_may_block() const
{
    return read_bool("firewall_may_block");
}

void MainWindowCheckProperties::set_firewall_may_block(bool value)
{
    write("firewall_may_block", value);
}

QString MainWindowCheckProperties::firewall_link_text() const
{
    return read_text("firewall_link_text");
}

void MainWindowCheckProperties::set_firewall_link_text(const QString& value)
{
    write("firewall_link_text", value);
}

QString MainWindowCheckProperties::firewall_alert_text() const
{
    return read_text("firewall_alert_text");
}

void MainWindowCheckProperties::set_firewall_alert_text(const QString& value)
{
    write("firewall_alert_text", value);
}

bool MainWindowCheckProperties::firewall_busy() const
{
    return read_bool("firewall_busy");
}

void MainWindowCheckProperties::set_firewall_busy(bool value)
{
    write("firewall_busy", value);
}

QString MainWindowCheckProperties::link_group_name() const
{
    return read_text("link_group_name");
}

void MainWindowCheckProperties::set_link_group_name(const QString& value)
{
    write("link_group_name", value);
}

QString MainWindowCheckProperties::this_computer_link_text() const
{
    return read_text("this_computer_link_text");
}

void MainWindowCheckProperties::set_this_computer_link_text(const QString& value)
{
    write("this_computer_link_text", value);
}

RowModel<LinkComputerRow>* MainWindowCheckProperties::linked_computers() const
{
    return m_linked_computers.get();
}

void MainWindowCheckProperties::set_linked_computers(std::vector<LinkComputerRow> rows)
{
    m_linked_computers->set_rows(std::move(rows));
}

RowModel<JoinRequestRow>* MainWindowCheckProperties::link_requests() const
{
    return m_link_requests.get();
}

void MainWindowCheckProperties::set_link_requests(std::vector<JoinRequestRow> rows)
{
    m_link_requests->set_rows(std::move(rows));
}

QString MainWindowCheckProperties::link_waiting_text() const
{
    return read_text("link_waiting_text");
}

void MainWindowCheckProperties::set_link_waiting_text(const QString& value)
{
    write("link_waiting_text", value);
}

RowModel<JoinableLinkRow>* MainWindowCheckProperties::joinable_links() const
{
    return m_joinable_links.get();
}

void MainWindowCheckProperties::set_joinable_links(std::vector<JoinableLinkRow> rows)
{
    m_joinable_links->set_rows(std::move(rows));
}

bool MainWindowCheckProperties::link_search_busy() const
{
    return read_bool("link_search_busy");
}

void MainWindowCheckProperties::set_link_search_busy(bool value)
{
    write("link_search_busy", value);
}

QString MainWindowCheckProperties::link_join_password() const
{
    return read_text("link_join_password");
}

void MainWindowCheckProperties::set_link_join_password(const QString& value)
{
    write("link_join_password", value);
}

bool MainWindowCheckProperties::link_busy() const
{
    return read_bool("link_busy");
}

void MainWindowCheckProperties::set_link_busy(bool value)
{
    write("link_busy", value);
}

QString MainWindowCheckProperties::link_message() const
{
    return read_text("link_message");
}

void MainWindowCheckProperties::set_link_message(const QString& value)
{
    write("link_message", value);
}

void MainWindowCheckProperties::attach_models()
{
    attach_model("status_check_list", m_status_check_list.get());
    attach_model("lan_check_list", m_lan_check_list.get());
    attach_model("dns_server_rows", m_dns_server_rows.get());
    attach_model("wired_port_rows", m_wired_port_rows.get());
    attach_model("wifi_networks", m_wifi_networks.get());
    attach_model("linked_computers", m_linked_computers.get());
    attach_model("link_requests", m_link_requests.get());
    attach_model("joinable_links", m_joinable_links.get());
}

} // namespace lib
