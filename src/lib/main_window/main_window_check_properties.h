#pragma once

#include "lib/window/row_model.h"
#include "lib/rows/check_result_row.h"
#include "lib/rows/dns_server_row.h"
#include "lib/rows/join_request_row.h"
#include "lib/rows/joinable_link_row.h"
#include "lib/rows/link_computer_row.h"
#include "lib/rows/port_row.h"
#include "lib/rows/status_check_row.h"
#include "lib/rows/wifi_row.h"
#include "lib/window/window_root_access.h"

#include <QString>

#include <memory>
#include <vector>

namespace lib
{

/// Connection checks, the Internet test and tools, wired ports, Wi-Fi, the firewall and the Link.
class MainWindowCheckProperties : public virtual WindowRootAccess
{
public:
    MainWindowCheckProperties();

    // the Status page's quick check runs
    [[nodiscard]] bool status_check_busy() const;
    void set_status_check_busy(bool value);
    // parts checked and their state
    [[nodiscard]] RowModel<StatusCheckRow>* status_check_list() const;
    void set_status_check_list(std::vector<StatusCheckRow> rows);
    // quick check progress line
    [[nodiscard]] QString status_check_text() const;
    void set_status_check_text(const QString& value);
    // the LAN check runs
    [[nodiscard]] bool lan_check_busy() const;
    void set_lan_check_busy(bool value);
    // LAN check findings
    [[nodiscard]] RowModel<CheckResultRow>* lan_check_list() const;
    void set_lan_check_list(std::vector<CheckResultRow> rows);
    // LAN check log
    [[nodiscard]] QString lan_check_text() const;
    void set_lan_check_text(const QString& value);
    // LAN check short summary
    [[nodiscard]] QString lan_check_done_text() const;
    void set_lan_check_done_text(const QString& value);
    // the Internet test runs
    [[nodiscard]] bool internet_check_busy() const;
    void set_internet_check_busy(bool value);
    // "untested", "testing", "good", "slow", "nonames" or "none"
    [[nodiscard]] QString internet_state() const;
    void set_internet_state(const QString& value);
    // the verdict sentence
    [[nodiscard]] QString internet_verdict() const;
    void set_internet_verdict(const QString& value);
    // who provides the Internet connection
    [[nodiscard]] QString internet_provider() const;
    void set_internet_provider(const QString& value);
    // public address of the connection
    [[nodiscard]] QString public_address() const;
    void set_public_address(const QString& value);
    // first machine past the router
    [[nodiscard]] QString isp_gateway() const;
    void set_isp_gateway(const QString& value);
    // name server that really answers
    [[nodiscard]] QString dns_used() const;
    void set_dns_used(const QString& value);
    // name servers this computer is set to use
    [[nodiscard]] RowModel<DnsServerRow>* dns_server_rows() const;
    void set_dns_server_rows(std::vector<DnsServerRow> rows);
    // measured response time with " ms"
    [[nodiscard]] QString response_time_text() const;
    void set_response_time_text(const QString& value);
    // measured download speed with " Mbps"
    [[nodiscard]] QString download_speed_text() const;
    void set_download_speed_text(const QString& value);
    // a network tool runs
    [[nodiscard]] bool tool_busy() const;
    void set_tool_busy(bool value);
    // command the tool runs
    [[nodiscard]] QString tool_command_text() const;
    void set_tool_command_text(const QString& value);
    // what the tool printed
    [[nodiscard]] QString tool_output() const;
    void set_tool_output(const QString& value);
    // this computer's wired ports
    [[nodiscard]] RowModel<PortRow>* wired_port_rows() const;
    void set_wired_port_rows(std::vector<PortRow> rows);
    // reading the Wi-Fi list or joining runs
    [[nodiscard]] bool wifi_busy() const;
    void set_wifi_busy(bool value);
    // Wi-Fi networks in reach
    [[nodiscard]] RowModel<WifiRow>* wifi_networks() const;
    void set_wifi_networks(std::vector<WifiRow> rows);
    // chosen row of wifi_networks; -1 none
    [[nodiscard]] int wifi_selected() const;
    void set_wifi_selected(int value);
    // password typed for joining
    [[nodiscard]] QString wifi_join_password() const;
    void set_wifi_join_password(const QString& value);
    // the Wi-Fi card's line
    [[nodiscard]] QString wifi_card_text() const;
    void set_wifi_card_text(const QString& value);
    // the list of networks could not be read
    [[nodiscard]] bool wifi_list_failed() const;
    void set_wifi_list_failed(bool value);
    // the Wi-Fi page's message line
    [[nodiscard]] QString wifi_message() const;
    void set_wifi_message(const QString& value);
    // the firewall check runs
    [[nodiscard]] bool firewall_checking() const;
    void set_firewall_checking(bool value);
    // sentence about the Link port and the firewall
    [[nodiscard]] QString firewall_state_text() const;
    void set_firewall_state_text(const QString& value);
    // "✔ Checked just now" after a check
    [[nodiscard]] QString firewall_checked_text() const;
    void set_firewall_checked_text(const QString& value);
    // the Link port is open for the home network
    [[nodiscard]] bool firewall_port_open() const;
    void set_firewall_port_open(bool value);
    // a firewall is installed but off
    [[nodiscard]] bool firewall_off() const;
    void set_firewall_off(bool value);
    // the firewall may stop the other computers
    [[nodiscard]] bool firewall_may_block() const;
    void set_firewall_may_block(bool value);
    // the Link page's firewall line
    [[nodiscard]] QString firewall_link_text() const;
    void set_firewall_link_text(const QString& value);
    // firewall alert beginning "[Firewall]", or empty; counts as an alert
    [[nodiscard]] QString firewall_alert_text() const;
    void set_firewall_alert_text(const QString& value);
    // a firewall change runs
    [[nodiscard]] bool firewall_busy() const;
    void set_firewall_busy(bool value);
    // name of the Link this computer is in
    [[nodiscard]] QString link_group_name() const;
    void set_link_group_name(const QString& value);
    // this computer's name and short key
    [[nodiscard]] QString this_computer_link_text() const;
    void set_this_computer_link_text(const QString& value);
    // computers linked with this one
    [[nodiscard]] RowModel<LinkComputerRow>* linked_computers() const;
    void set_linked_computers(std::vector<LinkComputerRow> rows);
    // computers asking to join
    [[nodiscard]] RowModel<JoinRequestRow>* link_requests() const;
    void set_link_requests(std::vector<JoinRequestRow> rows);
    // "You asked to join Link: ..." or empty
    [[nodiscard]] QString link_waiting_text() const;
    void set_link_waiting_text(const QString& value);
    // Links this computer can join
    [[nodiscard]] RowModel<JoinableLinkRow>* joinable_links() const;
    void set_joinable_links(std::vector<JoinableLinkRow> rows);
    // the search for joinable Links runs
    [[nodiscard]] bool link_search_busy() const;
    void set_link_search_busy(bool value);
    // Link password typed above the joinable Links
    [[nodiscard]] QString link_join_password() const;
    void set_link_join_password(const QString& value);
    // a Link action runs
    [[nodiscard]] bool link_busy() const;
    void set_link_busy(bool value);
    // the Link page's message line
    [[nodiscard]] QString link_message() const;
    void set_link_message(const QString& value);

protected:
    /// Hands the models to the QML root; called once the root exists.
    void attach_models();

private:
    std::unique_ptr<RowModel<StatusCheckRow>> m_status_check_list;
    std::unique_ptr<RowModel<CheckResultRow>> m_lan_check_list;
    std::unique_ptr<RowModel<DnsServerRow>> m_dns_server_rows;
    std::unique_ptr<RowModel<PortRow>> m_wired_port_rows;
    std::unique_ptr<RowModel<WifiRow>> m_wifi_networks;
    std::unique_ptr<RowModel<LinkComputerRow>> m_linked_computers;
    std::unique_ptr<RowModel<JoinRequestRow>> m_link_requests;
    std::unique_ptr<RowModel<JoinableLinkRow>> m_joinable_links;
};

} // namespace lib
