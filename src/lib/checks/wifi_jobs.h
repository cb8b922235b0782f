#pragma once

#include "core/common/result.h"
#include "core/network/network_snapshot.h"
#include "core/wifi/wifi.h"
#include "lib/checks/check_parts.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lib
{

class MainWindow;

/// Where the Wi-Fi and check jobs take the network snapshot from; the cached one unless a test says otherwise.
using SnapshotSource = std::function<std::optional<core::NetworkSnapshot>()>;

/// A scan of the networks in reach with the name of the Wi-Fi card that made it.
struct WifiScanOutcome {
    core::Result<std::vector<core::WifiNetwork>> networks;
    QString card_name;
};

inline constexpr std::string_view no_wifi_card_text = "This computer has no Wi-Fi card, so there is nothing to scan.";
inline constexpr std::string_view not_joined_text =
    "This computer is not joined to Wi-Fi, so there is no saved password to check.";

/// Lists the networks in reach (saved ones marked) with the first Wi-Fi card of the snapshot, or says there is no
/// card. Blocking.
[[nodiscard]] WifiScanOutcome scan_wifi_networks(const SnapshotSource& snapshot);

/// The scanned entry of the joined network: the strongest of those marked connected, the later one on equal
/// signal; none when none is marked. Pure.
[[nodiscard]] std::optional<core::WifiNetwork> joined_network_entry(const std::vector<core::WifiNetwork>& networks);

/// The jobs of the Wi-Fi pages. Each copies its inputs, runs on its own thread and posts one result that does
/// nothing once the window (or, where named, the state) is gone. The starters set the busy flags.
void start_wifi_details_job(MainWindow& window, const StateParts<CheckParts>& parts);
void start_wifi_password_job(MainWindow& window,
    const StateParts<CheckParts>& parts,
    std::string network_name,
    std::string security);
void start_wifi_review_job(MainWindow& window,
    SnapshotSource snapshot,
    std::size_t unapproved_devices,
    std::size_t intruders_online);
void start_wifi_password_check_job(MainWindow& window);
void start_wifi_scan_job(MainWindow& window, SnapshotSource snapshot);
void start_wifi_join_job(MainWindow& window,
    SnapshotSource snapshot,
    std::string network_name,
    std::optional<std::string> password,
    bool known);

/// Shows a saved password with its join code, or why it could not be read. UI thread.
void show_wifi_password_outcome(MainWindow& window,
    const core::Result<std::string>& outcome,
    const std::string& network_name,
    const std::string& security);

} // namespace lib

namespace lib
{

/// A shown Wi-Fi password may stay: no admin password is set, or the admin's sign-in still holds. UI thread.
[[nodiscard]] bool wifi_password_may_show(const AdminSession& admin);

} // namespace lib
