#pragma once

#include "core/checks/lan_check.h"
#include "lib/checks/check_parts.h"
#include "lib/rows/device_info.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace lib
{

class CheckActions;
class MainWindow;

/// How often a shown Wi-Fi password is checked against the admin's sign-in.
inline constexpr std::chrono::milliseconds shown_password_check{1000};

/// Installs the handlers of the connection checks, the Internet test and tools, the wired ports, the Wi-Fi pages
/// (all but showing the saved password), the firewall and the LAN check, which act through `actions`.
void wire_check_handlers(MainWindow& window,
    const StateParts<CheckParts>& parts,
    const std::shared_ptr<CheckActions>& actions);

/// Keeps the Internet test's alert for the view ("[Internet] " before it; none when it is empty) and shows the view
/// again. UI thread.
void take_internet_alert(MainWindow& window, CheckParts& parts, const QString& alert);

/// Installs the handler that shows the saved Wi-Fi password through `actions`; the guard that hides the password
/// again joins the state's timers.
void wire_wifi_password_show(MainWindow& window,
    const StateParts<WifiPasswordParts>& parts,
    const std::shared_ptr<CheckActions>& actions);

/// The device rows that the Wi-Fi review counts: not yet approved, and intruders online; this computer, the
/// router and the Internet are left out. Pure.
struct ReviewCounts {
    std::size_t unapproved = 0;
    std::size_t intruders_online = 0;
};
[[nodiscard]] ReviewCounts review_counts(const std::vector<DeviceInfo>& rows);

/// The tool of a tool word: exactly "ping", "trace", "lookup" or "route". Pure.
[[nodiscard]] std::optional<int> tool_of_word(const QString& word);

/// The wired port that demo mode shows.
[[nodiscard]] core::WiredPortRow demo_wired_port();

} // namespace lib
