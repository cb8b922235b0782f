#pragma once

#include "core/devices/device_list.h"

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

/// The key a device's stored settings live under: "internet" for the Internet entry, else its hardware address,
/// else "ip:" and its address. Pure.
[[nodiscard]] std::string device_key(const DeviceEntry& entry);

/// The router and this computer always; any other entry when its key is in the set. Pure.
[[nodiscard]] bool is_known_device(const DeviceEntry& entry, const std::set<std::string>& keys);

/// Not the router, this computer or the Internet. Pure.
[[nodiscard]] bool is_other_device(const DeviceEntry& entry);

/// Neither this computer nor the Internet, and not trusted; the router too until it is trusted. Pure.
[[nodiscard]] bool awaits_approval(const DeviceEntry& entry, const std::set<std::string>& trusted_keys);

/// The network summary lines of the status page; `sharing_computers` comes sorted by the caller. Pure.
[[nodiscard]] std::vector<std::string> network_status_lines(const DeviceList& list,
    const std::set<std::string>& trusted_keys,
    const std::vector<std::string>& sharing_computers);

} // namespace core
