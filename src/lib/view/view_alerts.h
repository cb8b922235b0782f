#pragma once

#include "core/devices/device_records.h"
#include "core/link/peer_book.h"
#include "core/store/network_config.h"
#include "lib/rows/alert_row.h"
#include "lib/rows/device_info.h"
#include "lib/rows/firewall_note_row.h"

#include <QString>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace lib
{

/// One alert row; an "[Intruder]" alert is drawn as bad, any other as a warning. Pure.
[[nodiscard]] AlertRow alert_row(QString text, QString alert_kind, int row_index);

/// This computer's own alerts and the notices it publishes in its report.
struct OwnAlerts {
    std::vector<AlertRow> rows;
    std::vector<std::string> report_notices;
    /// The "[Intruder]" and "[New device]" alerts of this computer's own devices.
    std::vector<QString> sounding;
};

/// The device, network and Internet alerts of this computer, from the rows of the live devices.
[[nodiscard]] OwnAlerts own_alerts(const std::vector<DeviceInfo>& rows,
    std::size_t live_entry_count,
    bool network_connected,
    const std::string& internet_problem_text,
    const std::string& firewall_problem_text);

/// The other computers' alerts as rows: "[name] text", older than five minutes without the trailing full stops
/// and with " (as of ...)".
[[nodiscard]] std::vector<AlertRow> other_computer_alert_rows(const std::vector<core::OtherComputerAlert>& alerts,
    std::uint64_t now);

/// The addresses whose row shows a firewall problem: this computer's when it has one, and those of the Link
/// computers that report a "[Firewall]" alert.
[[nodiscard]] std::set<std::string> firewall_problem_addresses(const std::string& firewall_problem_text,
    const std::string& this_computer_address,
    const std::vector<core::OtherComputerAlert>& alerts,
    const std::vector<core::Peer>& peers);

/// One note per other computer about its firewall, newest contact first.
[[nodiscard]] std::vector<FirewallNoteRow> firewall_note_rows(const core::NetworkConfig& config,
    const std::string& own_key);

} // namespace lib
