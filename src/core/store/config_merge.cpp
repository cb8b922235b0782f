#include "core/store/config_merge.h"

#include "core/text/list_orders.h"

#include <algorithm>

namespace core
{

namespace
{

std::strong_ordering compare_text_lists(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    const auto common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (const auto order = byte_order(a[i], b[i]); order != 0)
            return order;
    }
    return a.size() <=> b.size();
}

bool device_wins(const DeviceRecord& source, const DeviceRecord& target)
{
    if (source.updated != target.updated)
        return source.updated > target.updated;
    return byte_order(source.by, target.by) > 0;
}

bool report_wins(const ComputerReport& source, const ComputerReport& target)
{
    if (source.updated != target.updated)
        return source.updated > target.updated;
    if (const auto order = compare_text_lists(source.alerts, target.alerts); order != 0)
        return order > 0;
    if (const auto order = byte_order(source.os, target.os); order != 0)
        return order > 0;
    return compare_text_lists(source.macs, target.macs) > 0;
}

bool group_wins(const GroupDef& source, const GroupDef& target)
{
    if (source.updated != target.updated)
        return source.updated > target.updated;
    return source.gone && !target.gone;
}

template <class Value, class Wins>
void merge_map(std::map<std::string, Value>& target, const std::map<std::string, Value>& source, Wins wins)
{
    auto hint = target.begin();
    for (const auto& [key, value] : source) {
        hint = target.lower_bound(key);
        if (hint == target.end() || hint->first != key)
            target.emplace_hint(hint, key, value);
        else if (wins(value, hint->second))
            hint->second = value;
    }
}

} // namespace

void merge_network_config(Config& target, const Config& source)
{
    for (const auto& [key, network] : source.networks) {
        auto& into = target.networks[key];
        merge_map(into.devices, network.devices, device_wins);
        merge_map(into.reports, network.reports, report_wins);
        merge_map(into.groups, network.groups, group_wins);
        merge_map(into.computers, network.computers, [](std::uint64_t source_time, std::uint64_t target_time) {
            return source_time > target_time;
        });
    }
    check_network_config(target);
}

} // namespace core
