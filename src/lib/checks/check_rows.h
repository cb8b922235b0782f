#pragma once

#include "core/checks/check_row.h"
#include "core/checks/lan_check.h"
#include "core/devices/security_review.h"
#include "core/wifi/wifi.h"
#include "lib/rows/check_result_row.h"
#include "lib/rows/dns_server_row.h"
#include "lib/rows/port_row.h"
#include "lib/rows/status_check_row.h"
#include "lib/rows/wifi_row.h"

#include <optional>
#include <string>

namespace lib
{

/// One part of the connection in the quick check, with how it is drawn ("ok" and "warn" as the state says, "info"
/// otherwise) and the task page that looks into it. Pure.
[[nodiscard]] StatusCheckRow status_check_row(QString part_name, QString state_word, QString finding);

/// One finding of the LAN check; LAN findings are never serious. Pure.
[[nodiscard]] CheckResultRow check_result_row(const core::CheckRow& item);
/// One finding of the Wi-Fi review, its serious mark copied. Pure.
[[nodiscard]] CheckResultRow check_result_row(const core::ReviewItem& item);

/// "{} Mbps" below 1000, whole "{} Gbps", one decimal "{} Gbps" otherwise; "unknown" without a speed. Pure.
[[nodiscard]] QString link_speed_text(const std::optional<std::uint32_t>& speed_mbps);

/// One wired port with its cable advice. Pure.
[[nodiscard]] PortRow port_row(const core::WiredPortRow& port);

/// "Weak" 1, "Fair" 2, "Good" 3 or "Excellent" 4 by the signal percentage. Pure.
[[nodiscard]] std::pair<QString, int> signal_word_and_bars(int percent);

/// One Wi-Fi network in reach. Pure.
[[nodiscard]] WifiRow wifi_row(const core::WifiNetwork& network);

/// One name server with the words for it. Pure.
[[nodiscard]] DnsServerRow dns_server_row(const std::string& address, const std::optional<std::string>& router);

} // namespace lib
