#pragma once

#include "core/common/result.h"
#include "core/wifi/wifi.h"

#include <optional>
#include <string>
#include <vector>

namespace core
{

// The program's Wi-Fi: netsh on Windows, NetworkManager elsewhere. Blocking; thread-safe.
[[nodiscard]] bool has_wifi_interface();
[[nodiscard]] std::optional<WifiConnection> wifi_current_connection();
[[nodiscard]] Result<std::vector<WifiNetwork>> wifi_scan(bool with_profiles);
[[nodiscard]] Result<std::string> wifi_saved_password(const std::string& name);
/// "Connected to {}." with the name, or a sentence.
[[nodiscard]] Result<std::string> wifi_join(const std::string& name, const std::optional<std::string>& password);

} // namespace core
