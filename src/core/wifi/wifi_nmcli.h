#pragma once

#include "core/common/result.h"
#include "core/wifi/wifi.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// The fields of one line of nmcli's terse output: split at ":" that is not escaped, "\:" and "\\" unescaped. Pure.
[[nodiscard]] std::vector<std::string> nmcli_terse_fields(std::string_view line);

/// Reads "nmcli -t -f IN-USE,SSID,CHAN,FREQ,RATE,SIGNAL,SECURITY device wifi list" into one entry per access
/// point; hidden networks are left out. Pure.
[[nodiscard]] std::vector<WifiNetwork> parse_nmcli_wifi_list(std::string_view output,
    const std::vector<std::string>& profiles);

/// The names of the saved Wi-Fi connections in "nmcli -t -f NAME,TYPE connection show". Pure.
[[nodiscard]] std::vector<std::string> parse_nmcli_wifi_profiles(std::string_view output);

// Wi-Fi through NetworkManager. Blocking; thread-safe; each failure is one sentence.
[[nodiscard]] bool nmcli_has_wifi_interface();
[[nodiscard]] std::optional<WifiConnection> nmcli_wifi_current_connection();
[[nodiscard]] Result<std::vector<WifiNetwork>> nmcli_wifi_scan(bool with_profiles);
[[nodiscard]] Result<std::string> nmcli_wifi_saved_password(const std::string& name);
/// The password travels on nmcli's standard input, never on its command line.
[[nodiscard]] Result<std::string> nmcli_wifi_join(const std::string& name, const std::optional<std::string>& password);

} // namespace core
