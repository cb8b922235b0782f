#include "core/devices/device_records.h"

#include "core/common/clock_time.h"
#include "core/common/schedules.h"
#include "core/link/link_address.h"
#include "core/text/list_orders.h"
#include "core/text/peer_text.h"
#include "core/text/text_utils.h"

#include <algorithm>
#include <limits>

namespace core
{

namespace
{

std::optional<std::string> cleaned_or_none(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    auto cleaned = clean_peer_text(*text, config_text_chars);
    if (cleaned.empty())
        return std::nullopt;
    return cleaned;
}

std::optional<std::string>
one_of_or_none(const std::optional<std::string>& text, std::string_view first, std::string_view second)
{
    if (text && (*text == first || *text == second))
        return text;
    return std::nullopt;
}

// The common steps of a device edit: the record under the cleaned key (made when missing), changed by `change`,
// then stamped whether or not the change did anything.
template <class Change>
void edit_device(DeviceRecords& devices, std::string_view key, std::string_view by, std::uint64_t now, Change change)
{
    auto& record = devices[clean_peer_text(key, config_text_chars)];
    change(record);
    record.updated = edit_stamp(record.updated, now);
    record.by = clean_peer_text(by, config_text_chars);
}

// "NAME (note)" read as NAME, so a computer that adds a note to its own name still knows its own report.
template <class Flag>
std::set<std::string> keys_where(const DeviceRecords& devices, Flag flag)
{
    std::set<std::string> keys;
    for (const auto& [key, record] : devices) {
        if (record.*flag)
            keys.insert(key);
    }
    return keys;
}

template <class Field>
std::optional<std::string> field_of(const DeviceRecords& devices, std::string_view key, Field field)
{
    const auto found = devices.find(std::string(key));
    if (found == devices.end())
        return std::nullopt;
    return found->second.*field;
}

} // namespace

std::uint64_t edit_stamp(std::uint64_t previous, std::uint64_t now)
{
    if (previous == std::numeric_limits<std::uint64_t>::max())
        return previous;
    return std::max(now, previous + 1);
}

void set_device_name(DeviceRecords& devices,
    std::string_view key,
    const std::optional<std::string>& name,
    std::string_view by,
    std::uint64_t now)
{
    edit_device(devices, key, by, now, [&](DeviceRecord& record) {
        record.name = cleaned_or_none(name);
    });
}

void set_device_trusted(DeviceRecords& devices,
    std::string_view key,
    bool trusted,
    std::string_view by,
    std::uint64_t now)
{
    edit_device(devices, key, by, now, [&](DeviceRecord& record) {
        record.trusted = trusted;
        if (trusted)
            record.intruder = false;
    });
}

void set_device_intruder(DeviceRecords& devices,
    std::string_view key,
    bool intruder,
    std::string_view by,
    std::uint64_t now)
{
    edit_device(devices, key, by, now, [&](DeviceRecord& record) {
        record.intruder = intruder;
        if (intruder)
            record.trusted = false;
    });
}

void set_device_group(DeviceRecords& devices,
    std::string_view key,
    const std::optional<std::string>& group,
    std::string_view by,
    std::uint64_t now)
{
    edit_device(devices, key, by, now, [&](DeviceRecord& record) {
        record.group = cleaned_or_none(group);
    });
}

void set_device_icon(DeviceRecords& devices,
    std::string_view key,
    const std::optional<std::string>& icon,
    std::string_view by,
    std::uint64_t now)
{
    edit_device(devices, key, by, now, [&](DeviceRecord& record) {
        record.icon = cleaned_or_none(icon);
    });
}

void set_device_link(DeviceRecords& devices,
    std::string_view key,
    const std::optional<std::string>& link,
    std::string_view by,
    std::uint64_t now)
{
    edit_device(devices, key, by, now, [&](DeviceRecord& record) {
        record.link = one_of_or_none(link, "wired", "wifi");
    });
}

void set_device_access(DeviceRecords& devices,
    std::string_view key,
    const std::optional<std::string>& access,
    std::string_view by,
    std::uint64_t now)
{
    edit_device(devices, key, by, now, [&](DeviceRecord& record) {
        record.access = one_of_or_none(access, "curfew", "blocked");
        // A rule turned to "curfew" without a usable range gets 21:00 to 07:00.
        if (record.access == "curfew" && !(record.curfew && is_valid_time_range(*record.curfew)))
            record.curfew = schedule_range_text(21 * 60, 7 * 60);
        record.applied = false;
    });
}

void set_device_curfew(DeviceRecords& devices,
    std::string_view key,
    std::string_view curfew,
    std::string_view by,
    std::uint64_t now)
{
    edit_device(devices, key, by, now, [&](DeviceRecord& record) {
        // Cleaned like the check cleans a stored curfew, so the edit and the next read agree.
        auto cleaned = clean_peer_text(curfew, config_text_chars);
        if (is_valid_time_range(cleaned))
            record.curfew = std::move(cleaned);
        record.applied = false;
    });
}

void set_device_paused_until(DeviceRecords& devices,
    std::string_view key,
    std::uint64_t paused_until,
    std::string_view by,
    std::uint64_t now)
{
    edit_device(devices, key, by, now, [&](DeviceRecord& record) {
        record.paused_until = paused_until;
    });
}

void set_device_applied(DeviceRecords& devices,
    std::string_view key,
    bool applied,
    std::string_view by,
    std::uint64_t now)
{
    edit_device(devices, key, by, now, [&](DeviceRecord& record) {
        record.applied = applied;
    });
}

void reset_device_record(DeviceRecords& devices, std::string_view key, std::string_view by, std::uint64_t now)
{
    edit_device(devices, key, by, now, [](DeviceRecord& record) {
        const auto stamp = record.updated;
        record = DeviceRecord{};
        record.updated = stamp;
    });
}

void rename_group_in_devices(DeviceRecords& devices,
    std::string_view old_name,
    std::string_view new_name,
    std::string_view by,
    std::uint64_t now)
{
    const auto cleaned_by = clean_peer_text(by, config_text_chars);
    for (auto& [key, record] : devices) {
        if (record.group != old_name)
            continue;
        record.group = std::string(new_name);
        record.updated = edit_stamp(record.updated, now);
        record.by = cleaned_by;
    }
}

void add_group_definition(NetworkConfig& config, std::string_view name, std::uint64_t now)
{
    auto cleaned = clean_peer_text(name, config_text_chars);
    if (cleaned.empty() || cleaned == "-")
        return;
    auto& group = config.groups[cleaned];
    group = GroupDef{edit_stamp(group.updated, now), false};
}

void mark_group_removed(NetworkConfig& config, std::string_view name, std::uint64_t now)
{
    auto cleaned = clean_peer_text(name, config_text_chars);
    if (cleaned.empty())
        return;
    auto& group = config.groups[cleaned];
    group = GroupDef{edit_stamp(group.updated, now), true};
}

bool set_report_alerts(ComputerReports& reports,
    std::string_view computer_key,
    const std::vector<std::string>& alerts,
    std::uint64_t now)
{
    const auto key = clean_peer_text(computer_key, config_text_chars);
    if (key.empty())
        return false;
    auto kept = collect_clean_texts(alerts, config_alert_chars, config_max_report_lines, false);
    const auto found = reports.find(key);
    if (found != reports.end() && found->second.alerts == kept)
        return false;
    auto& report = reports[key];
    report.alerts = std::move(kept);
    report.updated = edit_stamp(report.updated, now);
    return true;
}

bool set_report_system(ComputerReports& reports,
    std::string_view computer_key,
    std::string_view os,
    const std::vector<std::string>& macs,
    std::uint64_t now)
{
    const auto key = clean_peer_text(computer_key, config_text_chars);
    auto system = clean_peer_text(os, config_text_chars);
    if (key.empty() || system.empty())
        return false;
    auto kept = collect_clean_texts(macs, config_text_chars, config_max_report_lines, true);
    auto& report = reports[key];
    if (report.os == system && report.macs == kept)
        return false;
    report.os = std::move(system);
    report.macs = std::move(kept);
    report.updated = edit_stamp(report.updated, now);
    return true;
}

void set_computer_time(NetworkConfig& config, std::string_view computer_key, std::uint64_t now)
{
    auto key = clean_peer_text(computer_key, config_text_chars);
    if (!key.empty())
        config.computers.insert_or_assign(std::move(key), now);
}

std::optional<std::string> device_name(const DeviceRecords& devices, std::string_view key)
{
    auto name = field_of(devices, key, &DeviceRecord::name);
    if (name && name->empty())
        return std::nullopt;
    return name;
}

std::optional<std::string> device_group(const DeviceRecords& devices, std::string_view key)
{
    return field_of(devices, key, &DeviceRecord::group);
}

std::optional<std::string> device_icon(const DeviceRecords& devices, std::string_view key)
{
    return field_of(devices, key, &DeviceRecord::icon);
}

std::optional<std::string> device_link(const DeviceRecords& devices, std::string_view key)
{
    return field_of(devices, key, &DeviceRecord::link);
}

DeviceAccessSettings device_access_settings(const DeviceRecords& devices, std::string_view key)
{
    const auto found = devices.find(std::string(key));
    if (found == devices.end())
        return {};
    const auto& record = found->second;
    return {record.access, record.curfew, record.paused_until, record.applied};
}

std::set<std::string> trusted_device_keys(const DeviceRecords& devices)
{
    return keys_where(devices, &DeviceRecord::trusted);
}

std::set<std::string> intruder_device_keys(const DeviceRecords& devices)
{
    return keys_where(devices, &DeviceRecord::intruder);
}

std::vector<std::string> used_group_names(const NetworkConfig& config)
{
    std::vector<std::string> names;
    for (const auto& [key, record] : config.devices) {
        if (record.group && *record.group != "-")
            names.push_back(*record.group);
    }
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return byte_order(a, b) < 0;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string> computers_newest_first(const NetworkConfig& config)
{
    std::vector<std::pair<std::string, std::uint64_t>> pairs(config.computers.begin(), config.computers.end());
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second)
            return a.second > b.second;
        return byte_order(a.first, b.first) < 0;
    });
    std::vector<std::string> keys;
    keys.reserve(pairs.size());
    for (auto& pair : pairs)
        keys.push_back(std::move(pair.first));
    return keys;
}

std::vector<OtherComputerAlert> other_computer_alerts(const NetworkConfig& config, std::string_view own_key)
{
    const auto own_plain = strip_parenthesised_suffix(own_key);
    std::vector<OtherComputerAlert> alerts;
    for (const auto& [key, report] : config.reports) {
        if (key == own_key || strip_parenthesised_suffix(key) == own_plain)
            continue;
        const auto seen = config.computers.find(key);
        const auto time = seen != config.computers.end() ? seen->second : report.updated;
        for (const auto& text : report.alerts)
            alerts.push_back({key, text, time});
    }
    return alerts;
}

std::vector<OtherComputerReport> other_computer_reports(const NetworkConfig& config, std::string_view own_key)
{
    std::vector<OtherComputerReport> reports;
    for (const auto& [key, report] : config.reports) {
        if (key != own_key && !report.os.empty())
            reports.push_back({key, report.os, report.macs});
    }
    return reports;
}

std::vector<std::string> group_name_list(const NetworkConfig& config, const std::vector<std::string>& first_names)
{
    std::vector<std::string> working = first_names;
    const auto used = used_group_names(config);
    working.insert(working.end(), used.begin(), used.end());
    for (const auto& [name, group] : config.groups) {
        if (!group.gone)
            working.push_back(name);
    }
    std::vector<std::string> kept;
    std::set<std::string> seen;
    for (auto& name : working) {
        if (name == "Computers" || name == "Theatre Computer")
            continue;
        const auto definition = config.groups.find(name);
        if (definition != config.groups.end() && definition->second.gone)
            continue;
        if (seen.insert(name).second)
            kept.push_back(std::move(name));
    }
    return kept;
}

} // namespace core
