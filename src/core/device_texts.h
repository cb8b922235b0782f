#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// The tray's status line: "4 devices online, 2 alerts", or "Not connected to a network". Pure.
[[nodiscard]] std::string devices_online_summary(bool connected, std::size_t devices_online, std::size_t alerts);

/// An alert not seen before that begins "[New device]" or "[Intruder]" (case included). Pure.
[[nodiscard]] bool is_new_alert(std::string_view alert, const std::set<std::string, std::less<>>& seen);

/// A stored device key that is not in the list now and is not the Internet entry. Pure.
[[nodiscard]] bool stored_key_not_shown(std::string_view key, const std::set<std::string, std::less<>>& shown_keys);

/// Row i belongs to the group: shown, its stored group equals the name byte for byte, and its second flag is set.
/// A position beyond the lists is the caller's fault. Pure.
[[nodiscard]] bool group_row_wanted(std::size_t i,
    const std::vector<bool>& shown,
    const std::vector<std::optional<std::string>>& groups,
    std::string_view group,
    const std::vector<bool>& wanted);

} // namespace core
