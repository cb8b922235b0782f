#include "core/devices/device_view_lists.h"

#include "core/devices/device_kinds.h"
#include "core/network/adapter_choices.h"
#include "core/text/natural_order.h"

#include <algorithm>

namespace core
{

std::string device_shown_name(const DeviceEntry& entry, const DeviceRecord* record)
{
    if (record && record->name && !record->name->empty())
        return *record->name;
    if (!entry.host_name.empty())
        return entry.host_name;
    return entry.name;
}

std::optional<std::string> device_row_group(const DeviceEntry& entry,
    const DeviceRecord* record,
    const std::map<std::string, GroupDef>& groups,
    const std::string& shown_name)
{
    auto heading = device_group_heading(entry,
        record ? record->name : std::nullopt,
        std::optional<std::string>(shown_name),
        record ? record->group : std::nullopt);
    if (heading) {
        const auto def = groups.find(*heading);
        if (def != groups.end() && def->second.gone)
            return std::nullopt;
    }
    return heading;
}

std::string device_kind_step(const DeviceEntry& entry, const DeviceRecord* record, const std::string& shown_name)
{
    return effective_kind_id(entry,
        record ? record->name : std::nullopt,
        std::optional<std::string>(shown_name),
        record ? record->icon : std::nullopt);
}

bool device_on_wifi(const DeviceEntry& entry,
    const DeviceRecord* record,
    std::string_view kind_id,
    bool this_computer_on_wifi)
{
    if (record && record->link) {
        if (*record->link == "wifi")
            return true;
        if (*record->link == "wired")
            return false;
    }
    if (entry.kind == "this-pc")
        return this_computer_on_wifi;
    return estimate_on_wifi(entry, kind_id);
}

std::optional<std::string> device_list_group(const DeviceEntry& entry,
    const std::optional<std::string>& row_group,
    std::string_view kind_id,
    bool this_computer_is_laptop)
{
    if (entry.kind == "internet")
        return std::nullopt;
    std::optional<std::string> group;
    if (row_group)
        group = row_group;
    else if (entry.kind == "this-pc")
        group = kind_id == "laptop" || (kind_id == "this-pc" && this_computer_is_laptop) ? "Laptops" : "Desktops";
    // A device the tables cannot place keeps the empty heading, which the group list offers as "Not in a Group".
    return device_row_group(group, kind_id, entry.kind);
}

bool device_filter_match(const DeviceEntry& entry,
    std::size_t position,
    std::size_t live_entry_count,
    int connection_filter,
    bool on_wifi)
{
    if (position >= live_entry_count)
        return false;
    if (entry.kind == "router" || entry.kind == "internet")
        return true;
    switch (connection_filter) {
    case 1:
        return !on_wifi;
    case 2:
        return on_wifi;
    default:
        return true;
    }
}

std::string link_host_of_address(const Peer& peer)
{
    return peer.address.substr(0, peer.address.find(':'));
}

bool device_is_server(std::string_view kind_id, const std::optional<std::string>& row_group)
{
    if (kind_id == "nas" || kind_id == "server")
        return true;
    return row_group && *row_group == "Servers";
}

bool this_computer_on_wifi(const std::optional<NetworkSnapshot>& snapshot)
{
    if (!snapshot)
        return false;
    const bool wired_up = std::any_of(snapshot->adapters.begin(), snapshot->adapters.end(), [](const auto& adapter) {
        return adapter.up && adapter.is_hardware && !adapter.is_virtual && !adapter.is_wifi;
    });
    if (wired_up)
        return false;
    const auto cards = sorted_unique_texts(*snapshot);
    return std::any_of(cards.begin(), cards.end(), [](const auto& card) {
        return card.second;
    });
}

const std::vector<std::string>& kind_group_headings()
{
    static const std::vector<std::string> headings{"Servers",
        "Desktops",
        "Laptops",
        "HTPC",
        "Virtual Machines",
        "Printers & Scanners",
        "Tablets",
        "Phones",
        "Consoles",
        "Cameras",
        "Doorbells",
        "Speakers & TVs",
        "Climate",
        "Network Gear",
        "Plugs",
        "Lights"};
    return headings;
}

std::vector<std::string> group_list(const std::vector<std::optional<std::string>>& list_groups)
{
    std::vector<std::string> named;
    bool any_empty = false;
    for (const auto& group : list_groups) {
        if (!group)
            continue;
        if (group->empty())
            any_empty = true;
        else
            named.push_back(*group);
    }
    std::vector<std::string> result;
    for (const auto& heading : kind_group_headings())
        if (std::find(named.begin(), named.end(), heading) != named.end())
            result.push_back(heading);
    const std::size_t built_in = result.size();
    std::vector<std::string> others;
    for (const auto& name : named)
        if (std::find(result.begin(), result.begin() + static_cast<std::ptrdiff_t>(built_in), name)
            == result.begin() + static_cast<std::ptrdiff_t>(built_in))
            others.push_back(name);
    std::stable_sort(others.begin(), others.end(), [](const std::string& a, const std::string& b) {
        return natural_compare(a, b) < 0;
    });
    others.erase(std::unique(others.begin(), others.end()), others.end());
    result.insert(result.end(), others.begin(), others.end());
    if (any_empty)
        result.emplace_back();
    return result;
}

} // namespace core
