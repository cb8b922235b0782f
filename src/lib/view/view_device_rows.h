#pragma once

#include "core/devices/device_history.h"
#include "core/devices/device_list.h"
#include "core/devices/device_os.h"
#include "core/devices/map_layout.h"
#include "core/store/network_config.h"
#include "lib/rows/device_info.h"
#include "lib/rows/group_member_row.h"
#include "lib/rows/short_device_row.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace lib
{

/// The per-device lists of one rebuild, all indexed like the entries.
struct DeviceLists {
    std::vector<std::string> keys;
    std::vector<const core::DeviceRecord*> records;
    std::vector<std::string> shown_names;
    std::vector<std::optional<std::string>> row_groups;
    std::vector<std::string> kind_ids;
    std::vector<bool> wifi_flags;
    std::vector<bool> filter_matches;
    std::vector<std::optional<std::string>> list_groups;
    std::vector<core::MapPoint> map_points;
    std::vector<std::optional<core::MapPoint>> map_alt_points;
    std::vector<bool> map_flags;
};

/// What every device row reads besides its own entry.
struct DeviceRowContext {
    const std::vector<core::DeviceEntry>* entries = nullptr;
    const DeviceLists* lists = nullptr;
    /// Each group of the group list with its position.
    const std::unordered_map<std::string, int>* group_positions = nullptr;
    const std::map<std::string, core::DeviceLog>* history = nullptr;
    const std::vector<core::ComputerOsReport>* reports = nullptr;
    const std::set<std::string>* trusted_keys = nullptr;
    const std::set<std::string>* intruder_keys = nullptr;
    const std::set<std::string>* firewall_problem_addresses = nullptr;
    const std::vector<std::string>* link_hosts = nullptr;
    std::string this_computer_name;
    std::string this_computer_os;
    bool live = true;
    bool external_ip = true;
    std::string public_address;
    std::uint64_t now = 0;
};

/// The row of the entry at `position`. Never fails: missing data gives "-", "Unknown", empty texts or clear flags.
[[nodiscard]] DeviceInfo build_device_row(const DeviceRowContext& context, std::size_t position);

/// "First seen: ..., last seen: ...\nCame back: N time(s). Online in total: ...".
[[nodiscard]] QString device_history_text(const core::DeviceLog& log, std::uint64_t now);

/// The devices that have a group, are neither the router nor this computer and are not trusted; at most 40.
[[nodiscard]] std::vector<ShortDeviceRow> unapproved_device_rows(const std::vector<DeviceInfo>& rows);

/// The devices that appeared since the baseline was taken (this computer and the Internet node never).
[[nodiscard]] std::vector<ShortDeviceRow> appeared_device_rows(const std::vector<core::DeviceEntry>& entries,
    const std::vector<std::string>& keys,
    const std::vector<DeviceInfo>& rows,
    const std::set<std::string>& baseline);

/// The map's members of the group `selected`: passing the filter, in that exact group and flagged by the layout.
[[nodiscard]] std::vector<GroupMemberRow> selected_group_rows(const std::vector<core::DeviceEntry>& entries,
    const DeviceLists& lists,
    const std::string& selected);

} // namespace lib
