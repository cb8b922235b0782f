#pragma once

#include "core/checks/check_row.h"
#include "core/checks/firewall.h"
#include "core/devices/security_review.h"
#include "lib/state/firewall_state.h"

#include <QString>

#include <optional>
#include <vector>

namespace lib
{

class MainWindow;

/// How long "✔ Completed" stays after a connection check.
inline constexpr int check_completed_ms = 6000;

/// Marks the connection check as done; the done line goes 6 s later unless a new check runs by then. UI thread.
void show_check_completed(MainWindow& window);

/// "Finished: {} checks done, {}." with the count and the word for the rows that are not fine. Pure.
[[nodiscard]] QString lan_check_finish_text(const std::vector<core::CheckRow>& rows);
[[nodiscard]] QString wifi_defence_finish_text(const std::vector<core::ReviewItem>& rows);

/// Longest line of tool output the tools card shows unbroken.
inline constexpr qsizetype tool_output_line_limit = 400;

/// A tool's output as the tools card shows it: lines longer than the limit are broken into pieces of the limit
/// (never inside a surrogate pair), since laying out one very long wrapped line takes time that grows with the
/// square of its length. Pure.
[[nodiscard]] QString shown_tool_output(const QString& output);

/// Shows the LAN check's rows, summary and closing log line, and ends its busy state. UI thread.
void finish_lan_check(MainWindow& window, const std::vector<core::CheckRow>& rows);

/// Shows the Wi-Fi review's rows, summary and closing log line, and ends its busy state. UI thread.
void finish_wifi_defence_check(MainWindow& window, const std::vector<core::ReviewItem>& rows);

/// Puts the firewall texts and flags of a check on the window; none is "not checked yet". UI thread.
void show_firewall_status(MainWindow& window, const std::optional<core::FirewallCheck>& result);

/// Asks whether to open the Link port, only when the last check found a blocking firewall and the question was
/// never answered. UI thread.
void offer_link_port_prompt(MainWindow& window, FirewallState& shared);

} // namespace lib
