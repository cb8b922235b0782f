#pragma once

#include "core/common/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// One Wi-Fi network as the Wi-Fi pages list it; one entry per access point until merged.
struct WifiNetwork {
    std::string name;
    /// Short security class that chooses the profile variant when joining.
    std::string kind;
    /// Security text for display; empty for an open network.
    std::string label;
    std::string channel;
    std::string band;
    /// "{} Mbps" with the highest announced rate, or empty.
    std::string rate;
    bool connected = false;
    /// A saved profile with exactly this name exists.
    bool known = false;
    /// Signal quality in percent.
    std::uint8_t signal = 0;

    bool operator==(const WifiNetwork&) const = default;
};

/// The network this computer is joined to: its name and security label.
struct WifiConnection {
    std::string ssid;
    std::string label;

    bool operator==(const WifiConnection&) const = default;
};

/// What a netsh run left: whether it ended by itself with code 0, and its standard output then standard error.
struct NetshRun {
    bool succeeded = false;
    std::string output;
};

/// Runs netsh.exe with an argument vector and a limit in whole seconds; none when it could not be started.
[[nodiscard]] std::optional<NetshRun> run_netsh(const std::vector<std::string>& arguments, unsigned limit_seconds);

// Readers of netsh output (English labels only). Pure.
[[nodiscard]] bool interface_output_has_name(std::string_view output);
[[nodiscard]] std::optional<WifiConnection> parse_wifi_interface(std::string_view output);
[[nodiscard]] std::vector<WifiNetwork> parse_wifi_networks(std::string_view output,
    const std::vector<std::string>& profiles,
    const std::optional<std::string>& current_ssid);
[[nodiscard]] std::vector<std::string> wifi_profiles(std::string_view output);
[[nodiscard]] std::string netsh_failure_reason(std::string_view output);
/// "It did not work: " and the output's first line that is not blank, cut to a sensible length. Pure.
[[nodiscard]] std::string failure_first_line_text(std::string_view output);

/// One entry per name, the strongest access point kept, connected first, then by signal and name. Pure.
[[nodiscard]] std::vector<WifiNetwork> merge_wifi_networks(const std::vector<WifiNetwork>& networks);

/// 1 to 32 characters with no control character or double quote. Pure.
[[nodiscard]] bool wifi_name_usable(std::string_view name);

/// A sample network of demo mode. Pure.
[[nodiscard]] WifiNetwork demo_wifi_network(std::string name,
    std::uint8_t signal,
    std::string kind,
    std::string channel,
    std::string band,
    std::string rate,
    bool connected,
    bool known);

// Wi-Fi through netsh. Blocking; thread-safe; each failure is one sentence.
[[nodiscard]] bool netsh_has_wifi_interface();
[[nodiscard]] std::optional<WifiConnection> netsh_wifi_current_connection();
[[nodiscard]] Result<std::vector<WifiNetwork>> netsh_wifi_scan(bool with_profiles);
[[nodiscard]] Result<std::string> netsh_wifi_saved_password(const std::string& name);
/// Joins with a profile made from the password (kept after success), or with a profile Windows already has.
[[nodiscard]] Result<std::string>
netsh_wifi_connect(const std::string& name, const std::optional<std::string>& password, const std::string& kind);
[[nodiscard]] Result<std::string> netsh_wifi_join(const std::string& name, const std::optional<std::string>& password);

inline constexpr std::string_view wifi_no_card_text =
    "This computer has no Wi-Fi card that can be used, or Windows' Wi-Fi service is not running.";
inline constexpr std::string_view wifi_not_asked_text = "Windows could not be asked.";
inline constexpr std::string_view wifi_out_of_range_text = "That network is no longer in range. Scan again.";
inline constexpr std::string_view wifi_password_refused_text = "The password was not accepted. Check it and try again.";
inline constexpr std::string_view wifi_no_saved_password_text =
    "No password is saved for this network. It may be open, or use a company login, or Windows will not show it "
    "to this account.";

// The same sentences where NetworkManager does the Wi-Fi work instead of Windows.
inline constexpr std::string_view nmcli_no_card_text =
    "This computer has no Wi-Fi card that can be used, or its network service (NetworkManager) is not running.";
inline constexpr std::string_view nmcli_not_asked_text = "NetworkManager could not be asked.";
inline constexpr std::string_view nmcli_no_saved_password_text =
    "No password is saved for this network. It may be open, or use a company login, or the system will not show "
    "it to this account.";

} // namespace core
