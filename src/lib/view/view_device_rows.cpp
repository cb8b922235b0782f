#include "lib/view/view_device_rows.h"

#include "core/devices/device_kinds.h"
#include "core/text/time_words.h"
#include "lib/window/qt_text.h"

#include <algorithm>

namespace lib
{

namespace
{

std::uint64_t age_of(std::uint64_t now, std::uint64_t at)
{
    return at > now ? 0 : now - at;
}

bool has_link(const DeviceRowContext& c, const core::DeviceEntry& entry)
{
    if (entry.kind == "router" || entry.kind == "internet")
        return false;
    if (entry.kind == "this-pc")
        return !c.link_hosts->empty() || !c.live;
    if (c.live)
        return std::find(c.link_hosts->begin(), c.link_hosts->end(), entry.address) != c.link_hosts->end();
    // The sample network marks its Link computers by the last digit of their address.
    return !entry.address.empty() && (entry.address.back() == '5' || entry.address.back() == '2');
}

ShortDeviceRow short_row(const DeviceInfo& row, int position)
{
    ShortDeviceRow out;
    out.address_text = row.address_text;
    out.shown_name = row.shown_name;
    out.maker_text = row.maker_text;
    out.row_index = position;
    out.is_intruder = row.is_intruder;
    out.is_trusted = row.is_trusted;
    return out;
}

} // namespace

QString device_history_text(const core::DeviceLog& log, std::uint64_t now)
{
    const std::string last = log.online ? std::string("now") : core::time_ago_text(age_of(now, log.last_seen));
    return to_qstring("First seen: " + core::time_ago_text(age_of(now, log.first_seen)) + ", last seen: " + last
        + "\nCame back: " + std::to_string(log.joins)
        + " time(s). Online in total: " + core::duration_text(log.online_secs));
}

DeviceInfo build_device_row(const DeviceRowContext& c, std::size_t i)
{
    const core::DeviceEntry& entry = (*c.entries)[i];
    const DeviceLists& lists = *c.lists;
    const std::string& key = lists.keys[i];
    const core::DeviceRecord* record = lists.records[i];
    const bool is_router = entry.kind == "router";
    const bool is_internet = entry.kind == "internet";
    const bool is_this_pc = entry.kind == "this-pc";

    DeviceInfo row;
    row.shown_name = to_qstring(lists.shown_names[i]);
    if (record && record->name && !record->name->empty()) {
        if (is_internet)
            row.own_title = QStringLiteral("Internet");
        else if (!entry.host_name.empty() && entry.host_name != *record->name)
            row.own_title = to_qstring(entry.host_name);
    }
    row.reported_name = to_qstring(is_this_pc ? c.this_computer_name : entry.host_name);

    std::string address = entry.address;
    if (is_internet && c.external_ip && !c.public_address.empty())
        address = c.public_address;
    row.address_text = address.empty() ? QStringLiteral("-") : to_qstring(address);
    row.mac_text = entry.mac.empty() ? QStringLiteral("-") : to_qstring(entry.mac);
    row.maker_text = entry.maker.empty() ? QStringLiteral("Unknown") : to_qstring(entry.maker);
    row.web_address = to_qstring(entry.web_page);

    const std::string& kind_id = lists.kind_ids[i];
    row.kind_id = to_qstring(kind_id);
    row.kind_text = to_qstring(core::kind_label(kind_id));
    row.entry_kind = to_qstring(entry.kind);
    row.os_text = to_qstring(core::device_os_text(entry, lists.shown_names[i], *c.reports, c.this_computer_os));

    if (const auto log = c.history->find(key); log != c.history->end())
        row.history_text = device_history_text(log->second, c.now);

    const bool on_wifi = lists.wifi_flags[i];
    if (!is_router && !is_internet) {
        const bool set_by_user = record && record->link.has_value();
        row.connection_text = QString::fromLatin1(on_wifi ? "Wi-Fi" : "Cabled")
            + QString::fromLatin1(set_by_user ? " (set by you)" : " (estimated)");
    }

    const std::optional<std::string>& row_group = lists.row_groups[i];
    row.is_computer = !is_router && !is_this_pc && !is_internet && core::is_computer_kind(kind_id, row_group);
    row.firewall_problem = !entry.address.empty() && c.firewall_problem_addresses->contains(entry.address);
    row.group_chosen = record && record->group.has_value();
    row.map_flag = !lists.filter_matches[i] || lists.map_flags[i];
    row.icon_chosen = record && record->icon.has_value();
    row.is_intruder = c.intruder_keys->contains(key);
    row.has_link = has_link(c, entry);
    row.is_online = entry.online;
    row.is_trusted = is_this_pc || is_router || c.trusted_keys->contains(key);
    row.on_wifi = on_wifi;

    row.group_name = row_group ? to_qstring(*row_group) : QString();
    row.group_index = -1;
    if (const auto& list_group = lists.list_groups[i]) {
        if (const auto found = c.group_positions->find(*list_group); found != c.group_positions->end())
            row.group_index = found->second;
    }

    row.map_x = lists.map_points[i].x;
    row.map_y = lists.map_points[i].y;
    const auto& alt = lists.map_alt_points[i];
    row.map_alt_x = alt ? alt->x : -1.0F;
    row.map_alt_y = alt ? alt->y : -1.0F;
    return row;
}

std::vector<ShortDeviceRow> unapproved_device_rows(const std::vector<DeviceInfo>& rows)
{
    constexpr std::size_t most = 40;
    std::vector<ShortDeviceRow> out;
    for (std::size_t i = 0; i < rows.size() && out.size() < most; ++i) {
        const DeviceInfo& row = rows[i];
        if (row.group_index < 0 || row.entry_kind == QLatin1String("this-pc")
            || row.entry_kind == QLatin1String("router") || row.is_trusted)
            continue;
        ShortDeviceRow shortened = short_row(row, static_cast<int>(i));
        shortened.is_trusted = false;
        out.push_back(std::move(shortened));
    }
    return out;
}

std::vector<ShortDeviceRow> appeared_device_rows(const std::vector<core::DeviceEntry>& entries,
    const std::vector<std::string>& keys,
    const std::vector<DeviceInfo>& rows,
    const std::set<std::string>& baseline)
{
    std::vector<ShortDeviceRow> out;
    for (std::size_t i = 0; i < entries.size() && i < rows.size(); ++i) {
        if (entries[i].kind == "this-pc" || entries[i].kind == "internet" || baseline.contains(keys[i]))
            continue;
        out.push_back(short_row(rows[i], static_cast<int>(i)));
    }
    return out;
}

std::vector<GroupMemberRow> selected_group_rows(const std::vector<core::DeviceEntry>& entries,
    const DeviceLists& lists,
    const std::string& selected)
{
    std::vector<GroupMemberRow> out;
    if (selected.empty())
        return out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!lists.filter_matches[i] || !lists.row_groups[i] || *lists.row_groups[i] != selected || !lists.map_flags[i])
            continue;
        GroupMemberRow row;
        row.address_text = to_qstring(entries[i].address);
        row.shown_name = to_qstring(lists.shown_names[i]);
        row.row_index = static_cast<int>(i);
        row.is_online = entries[i].online;
        row.on_wifi = lists.wifi_flags[i];
        out.push_back(std::move(row));
    }
    return out;
}

} // namespace lib
