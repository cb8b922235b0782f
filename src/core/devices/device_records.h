#pragma once

#include "core/store/network_config.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

// Edits of the records of one network, in memory only; the caller saves and rebuilds afterwards. Every key and
// stored text is cleaned first. A device edit always stamps the record's `updated` and `by`, even when the value
// stays the same, so the edit counts as the latest change when configurations meet.

using DeviceRecords = std::map<std::string, DeviceRecord>;
using ComputerReports = std::map<std::string, ComputerReport>;

/// The time an edit stamps on a record last stamped `previous`: `now`, but always later than `previous` (up to
/// the largest time), so an edit never loses to the copy it replaced, even one stamped in the future.
[[nodiscard]] std::uint64_t edit_stamp(std::uint64_t previous, std::uint64_t now);

void set_device_name(DeviceRecords& devices,
    std::string_view key,
    const std::optional<std::string>& name,
    std::string_view by,
    std::uint64_t now);
/// Trusting clears the intruder mark.
void set_device_trusted(DeviceRecords& devices,
    std::string_view key,
    bool trusted,
    std::string_view by,
    std::uint64_t now);
/// Marking an intruder clears the trust.
void set_device_intruder(DeviceRecords& devices,
    std::string_view key,
    bool intruder,
    std::string_view by,
    std::uint64_t now);
void set_device_group(DeviceRecords& devices,
    std::string_view key,
    const std::optional<std::string>& group,
    std::string_view by,
    std::uint64_t now);
void set_device_icon(DeviceRecords& devices,
    std::string_view key,
    const std::optional<std::string>& icon,
    std::string_view by,
    std::uint64_t now);
/// Only "wired" and "wifi" are stored; anything else clears the connection kind.
void set_device_link(DeviceRecords& devices,
    std::string_view key,
    const std::optional<std::string>& link,
    std::string_view by,
    std::uint64_t now);
/// Only "curfew" and "blocked" are stored; "curfew" without a usable range gets the default range. Clears
/// `applied`.
void set_device_access(DeviceRecords& devices,
    std::string_view key,
    const std::optional<std::string>& access,
    std::string_view by,
    std::uint64_t now);
/// Stores the range (cleaned) only when it is a valid time range; clears `applied` either way.
void set_device_curfew(DeviceRecords& devices,
    std::string_view key,
    std::string_view curfew,
    std::string_view by,
    std::uint64_t now);
void set_device_paused_until(DeviceRecords& devices,
    std::string_view key,
    std::uint64_t paused_until,
    std::string_view by,
    std::uint64_t now);
void set_device_applied(DeviceRecords& devices,
    std::string_view key,
    bool applied,
    std::string_view by,
    std::uint64_t now);
/// Removes a device the way removals travel: a newer record that knows nothing but who removed it and when.
void reset_device_record(DeviceRecords& devices, std::string_view key, std::string_view by, std::uint64_t now);
/// Moves every device of group `old_name` (exact match) to `new_name` (stored as given).
void rename_group_in_devices(DeviceRecords& devices,
    std::string_view old_name,
    std::string_view new_name,
    std::string_view by,
    std::uint64_t now);

/// Defines a group; nothing for an empty name or "-".
void add_group_definition(NetworkConfig& config, std::string_view name, std::uint64_t now);
/// Marks a group removed; the entry stays with `gone` set so the removal travels.
void mark_group_removed(NetworkConfig& config, std::string_view name, std::uint64_t now);

/// Replaces this computer's alerts in its report; whether anything changed.
bool set_report_alerts(ComputerReports& reports,
    std::string_view computer_key,
    const std::vector<std::string>& alerts,
    std::uint64_t now);
/// Replaces the system text and hardware addresses of a report; whether anything changed.
bool set_report_system(ComputerReports& reports,
    std::string_view computer_key,
    std::string_view os,
    const std::vector<std::string>& macs,
    std::uint64_t now);
/// Records when a computer last saved this network.
void set_computer_time(NetworkConfig& config, std::string_view computer_key, std::uint64_t now);

// Queries; keys are looked up as given.

/// The stored name when set and not empty.
[[nodiscard]] std::optional<std::string> device_name(const DeviceRecords& devices, std::string_view key);
[[nodiscard]] std::optional<std::string> device_group(const DeviceRecords& devices, std::string_view key);
[[nodiscard]] std::optional<std::string> device_icon(const DeviceRecords& devices, std::string_view key);
[[nodiscard]] std::optional<std::string> device_link(const DeviceRecords& devices, std::string_view key);

struct DeviceAccessSettings {
    std::optional<std::string> access;
    std::optional<std::string> curfew;
    std::uint64_t paused_until = 0;
    bool applied = false;

    bool operator==(const DeviceAccessSettings&) const = default;
};
[[nodiscard]] DeviceAccessSettings device_access_settings(const DeviceRecords& devices, std::string_view key);

[[nodiscard]] std::set<std::string> trusted_device_keys(const DeviceRecords& devices);
[[nodiscard]] std::set<std::string> intruder_device_keys(const DeviceRecords& devices);

/// The groups the device records use, "-" left out, in byte order, each once.
[[nodiscard]] std::vector<std::string> used_group_names(const NetworkConfig& config);

/// The computers of the network, latest time first, equal times in key order.
[[nodiscard]] std::vector<std::string> computers_newest_first(const NetworkConfig& config);

struct OtherComputerAlert {
    std::string computer_key;
    std::string text;
    std::uint64_t time = 0;

    bool operator==(const OtherComputerAlert&) const = default;
};
/// Every alert of every other computer's report, in key order then alert order.
[[nodiscard]] std::vector<OtherComputerAlert> other_computer_alerts(const NetworkConfig& config,
    std::string_view own_key);

struct OtherComputerReport {
    std::string computer_key;
    std::string os;
    std::vector<std::string> macs;

    bool operator==(const OtherComputerReport&) const = default;
};
/// The reports of other computers that name their system.
[[nodiscard]] std::vector<OtherComputerReport> other_computer_reports(const NetworkConfig& config,
    std::string_view own_key);

/// The group names the pickers offer: `first_names`, the groups in use, the live definitions; without
/// "Computers", "Theatre Computer", removed groups and repeats.
[[nodiscard]] std::vector<std::string> group_name_list(const NetworkConfig& config,
    const std::vector<std::string>& first_names);

} // namespace core
