#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// The profile name of one line of netsh's saved-profile listing ("All User Profile : Home"); none for other
/// lines. Pure.
[[nodiscard]] std::optional<std::string> parse_wifi_profile_line(std::string_view line);

} // namespace core
