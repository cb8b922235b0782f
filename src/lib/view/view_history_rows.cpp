#include "lib/view/view_history_rows.h"

#include "core/text/time_words.h"
#include "lib/window/qt_text.h"

#include <algorithm>
#include <limits>

namespace lib
{

namespace
{

constexpr std::uint64_t seconds_a_day = 86400;
constexpr std::uint64_t seconds_a_week = 604800;
constexpr std::size_t recent_changes = 40;
constexpr std::size_t all_changes = 300;

std::uint64_t age_since(std::uint64_t now, std::uint64_t at)
{
    return at > now ? 0 : now - at;
}

int position_of(const KeyPositions& positions, const std::string& key)
{
    const auto found = positions.find(key);
    return found == positions.end() ? -1 : found->second;
}

int clamp_to_int(std::uint64_t value)
{
    return static_cast<int>(std::min<std::uint64_t>(value, std::numeric_limits<int>::max()));
}

QString short_key(const std::string& key)
{
    return to_qstring(key.substr(0, 8));
}

HistoryNumberRow text_and_number_pair(const char* label, std::uint64_t number)
{
    HistoryNumberRow tile;
    tile.label = QString::fromLatin1(label);
    tile.number = clamp_to_int(number);
    return tile;
}

} // namespace

KeyPositions key_positions(const std::vector<std::string>& keys)
{
    KeyPositions positions;
    positions.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        positions.emplace(keys[i], static_cast<int>(i));
    return positions;
}

ChangeRow change_row(const core::HistoryEvent& event,
    const KeyPositions& positions,
    const std::set<std::string>& trusted_keys,
    const std::set<std::string>& intruder_keys,
    std::uint64_t now)
{
    ChangeRow row;
    switch (event.kind) {
    case core::HistoryEvent::Kind::New:
        row.kind_word = QStringLiteral("new");
        row.change_text = to_qstring(event.name + " appeared on your network for the first time");
        break;
    case core::HistoryEvent::Kind::Joined:
        row.kind_word = QStringLiteral("joined");
        row.change_text = to_qstring(event.name + " joined");
        break;
    case core::HistoryEvent::Kind::Left:
        row.kind_word = QStringLiteral("left");
        row.change_text = to_qstring(event.name + " left");
        break;
    }
    row.when_text = to_qstring(core::time_ago_text(age_since(now, event.t)));
    row.device_index = position_of(positions, event.key);
    row.not_trusted = !trusted_keys.contains(event.key);
    row.needs_attention = row.not_trusted || intruder_keys.contains(event.key);
    return row;
}

std::vector<HistoryDeviceRow> device_age_rows(const std::vector<std::pair<std::string, const core::DeviceLog*>>& logs,
    const KeyPositions& positions,
    std::uint64_t now)
{
    std::vector<HistoryDeviceRow> rows;
    rows.reserve(logs.size());
    for (const auto& [key, log] : logs) {
        HistoryDeviceRow row;
        row.first_seen_text = to_qstring(core::time_ago_text(age_since(now, log->first_seen)));
        row.address_text = to_qstring(log->ip);
        row.last_seen_text =
            log->online ? QStringLiteral("now") : to_qstring(core::time_ago_text(age_since(now, log->last_seen)));
        row.name_text = log->name.empty() ? QStringLiteral("Unnamed device") : to_qstring(log->name);
        row.online_total_text = to_qstring(core::duration_text(log->online_secs));
        row.device_index = position_of(positions, key);
        row.joins = clamp_to_int(log->joins);
        row.is_online = log->online;
        rows.push_back(std::move(row));
    }
    return rows;
}

LinkComputerRow link_computer_row(const core::Peer& peer, const std::optional<core::Group>& group, std::uint64_t now)
{
    LinkComputerRow row;
    row.address_text = to_qstring(peer.address);
    row.short_key = short_key(peer.public_key);
    row.last_link_text = peer.last_link == 0 ? QStringLiteral("not updated yet")
                                             : to_qstring(core::time_ago_text(age_since(now, peer.last_link)));
    row.name_text = to_qstring(peer.name);
    row.is_member = group && std::any_of(group->members.begin(), group->members.end(), [&](const core::Member& member) {
        return member.public_key == peer.public_key;
    });
    return row;
}

JoinRequestRow join_request_row(const core::Request& request)
{
    JoinRequestRow row;
    row.address_text = to_qstring(request.address);
    row.short_key = short_key(request.public_key);
    row.name_text = to_qstring(request.name);
    return row;
}

JoinableLinkRow joinable_link_row(const core::FoundLink& found)
{
    JoinableLinkRow row;
    row.link_name = to_qstring(found.link_name);
    row.address_text = to_qstring(found.ip);
    row.computer_name = to_qstring(found.computer_name);
    row.hint_text = QStringLiteral("Has a Link. Type the link password and press Join Link.");
    row.can_join = true;
    row.has_link = true;
    return row;
}

std::vector<int> group_device_counts(const std::vector<DeviceInfo>& rows, std::size_t group_count, bool show_offline)
{
    std::vector<int> counts(group_count, 0);
    for (const DeviceInfo& row : rows)
        if (row.group_index >= 0 && static_cast<std::size_t>(row.group_index) < group_count
            && (show_offline || row.is_online))
            ++counts[static_cast<std::size_t>(row.group_index)];
    return counts;
}

GroupChoiceRow group_choice_row(const std::string& name, int position, int device_count)
{
    static const std::set<std::string> computer_or_printer{"HTPC",
        "Servers",
        "Laptops",
        "Desktops",
        "Virtual Machines",
        "Printers & Scanners"};
    GroupChoiceRow row;
    row.label = name.empty() ? QStringLiteral("Not in a Group") : to_qstring(name);
    row.device_count = device_count;
    row.position = position;
    row.is_computer_or_printer_group = computer_or_printer.contains(name);
    return row;
}

std::vector<core::DeviceEntry> remembered_device_entries(
    const std::vector<std::pair<std::string, const core::DeviceLog*>>& logs)
{
    std::vector<core::DeviceEntry> entries;
    entries.reserve(logs.size());
    for (const auto& [key, log] : logs) {
        core::DeviceEntry entry;
        if (key.starts_with("ip:")) {
            entry.address = key.substr(3);
        } else {
            entry.address = log->ip;
            entry.mac = key;
        }
        entry.name = log->name.empty() ? "Device " + entry.address : log->name;
        entry.kind = "device";
        entry.online = false;
        entries.push_back(std::move(entry));
    }
    return entries;
}

HistorySummary history_summary(const core::History& history,
    const KeyPositions& positions,
    const std::set<std::string>& trusted_keys,
    const std::set<std::string>& intruder_keys,
    std::uint64_t now)
{
    HistorySummary out;
    out.history_device_rows = device_age_rows(core::history_devices_in_order(history), positions, now);

    const auto& events = history.events;
    const auto newest_first = [&](std::size_t most) {
        std::vector<ChangeRow> rows;
        const std::size_t count = std::min(most, events.size());
        rows.reserve(count);
        for (std::size_t k = 0; k < count; ++k)
            rows.push_back(change_row(events[events.size() - 1 - k], positions, trusted_keys, intruder_keys, now));
        return rows;
    };
    out.recent_change_rows = newest_first(recent_changes);
    out.change_rows = newest_first(all_changes);

    std::uint64_t untrusted_new = 0;
    std::uint64_t new_this_week = 0;
    std::uint64_t joined_today = 0;
    std::uint64_t left_today = 0;
    for (const auto& event : events) {
        const std::uint64_t age = age_since(now, event.t);
        switch (event.kind) {
        case core::HistoryEvent::Kind::New:
            if (!trusted_keys.contains(event.key))
                ++untrusted_new;
            if (age < seconds_a_week)
                ++new_this_week;
            break;
        case core::HistoryEvent::Kind::Joined:
            if (age < seconds_a_day)
                ++joined_today;
            break;
        case core::HistoryEvent::Kind::Left:
            if (age < seconds_a_day)
                ++left_today;
            break;
        }
    }

    const std::size_t changes = out.change_rows.size();
    if (changes == 0)
        out.changes_summary_text = QStringLiteral("Nothing has changed since the program started watching.");
    else if (untrusted_new == 0)
        out.changes_summary_text =
            QStringLiteral("%1 changes recorded. Every new device has been marked as trusted.").arg(changes);
    else
        out.changes_summary_text =
            QStringLiteral("%1 changes recorded. %2 new device(s) have not been marked as trusted yet.")
                .arg(changes)
                .arg(untrusted_new);

    const auto online_now =
        static_cast<std::uint64_t>(std::count_if(history.devices.begin(), history.devices.end(), [](const auto& log) {
            return log.second.online;
        }));
    if (history.devices.empty())
        out.history_summary_text =
            QStringLiteral("Nothing recorded yet. The program notes who is on your network each time it looks.");
    else
        out.history_summary_text =
            QStringLiteral("%1 devices known, %2 online now. Only the times this program was running are counted.")
                .arg(history.devices.size())
                .arg(online_now);

    out.history_tiles = {text_and_number_pair("Devices known", history.devices.size()),
        text_and_number_pair("Online now", online_now),
        text_and_number_pair("New in 7 days", new_this_week),
        text_and_number_pair("Joined today", joined_today),
        text_and_number_pair("Left today", left_today)};
    return out;
}

} // namespace lib
