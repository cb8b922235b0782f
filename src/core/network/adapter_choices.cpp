#include "core/network/adapter_choices.h"

#include <algorithm>

namespace core
{

namespace
{

bool is_link_local(Ipv4Address address)
{
    return (address.value >> 16) == ((169u << 8) | 254u);
}

} // namespace

std::optional<std::pair<Ipv4Address, std::uint8_t>> link_local_ipv4_skip(const NetworkSnapshot& snapshot,
    std::uint32_t interface_index)
{
    const SnapshotAddress* fallback = nullptr;
    for (const auto& ip : snapshot.ips) {
        if (ip.interface_index != interface_index)
            continue;
        if (!is_link_local(ip.address))
            return std::make_pair(ip.address, ip.prefix_length);
        if (!fallback)
            fallback = &ip;
    }
    if (!fallback)
        return std::nullopt;
    return std::make_pair(fallback->address, fallback->prefix_length);
}

std::optional<ActiveAdapter> default_route_adapter(const NetworkSnapshot& snapshot)
{
    std::optional<ActiveAdapter> best;
    std::uint64_t best_metric = 0;
    for (const auto& route : snapshot.routes) {
        const auto adapter = std::find_if(snapshot.adapters.begin(), snapshot.adapters.end(), [&](const auto& a) {
            return a.interface_index == route.interface_index;
        });
        if (adapter == snapshot.adapters.end() || !adapter->up)
            continue;
        const auto address = link_local_ipv4_skip(snapshot, route.interface_index);
        if (!address)
            continue;
        if (best && route.metric >= best_metric)
            continue;
        best = ActiveAdapter{adapter->name, route.interface_index, route.gateway, address->first, address->second};
        best_metric = route.metric;
    }
    return best;
}

std::vector<std::pair<std::string, bool>> sorted_unique_texts(const NetworkSnapshot& snapshot)
{
    std::vector<std::pair<std::string, bool>> cards;
    for (const auto& adapter : snapshot.adapters)
        if (adapter.is_wifi && adapter.is_hardware)
            cards.emplace_back(adapter.name, adapter.up);
    std::stable_sort(cards.begin(), cards.end());
    if (cards.size() > 8)
        cards.resize(8);
    return cards;
}

std::vector<std::string> wired_adapters_list(const NetworkSnapshot& snapshot)
{
    std::vector<std::string> macs;
    for (const auto& adapter : snapshot.adapters) {
        if (!adapter.is_hardware || adapter.is_virtual || adapter.mac.empty())
            continue;
        if (std::find(macs.begin(), macs.end(), adapter.mac) == macs.end())
            macs.push_back(adapter.mac);
    }
    std::sort(macs.begin(), macs.end());
    return macs;
}

std::vector<std::string> public_address_text(const NetworkSnapshot& snapshot)
{
    std::vector<std::uint32_t> interfaces;
    const auto active = default_route_adapter(snapshot);
    if (active)
        interfaces.push_back(active->interface_index);
    for (const auto& adapter : snapshot.adapters) {
        if (!adapter.up || (active && adapter.interface_index == active->interface_index))
            continue;
        interfaces.push_back(adapter.interface_index);
    }
    std::vector<std::string> servers;
    for (const std::uint32_t index : interfaces) {
        for (const auto& server : snapshot.dns) {
            if (server.interface_index != index || server.address == "0.0.0.0" || server.address == "::")
                continue;
            if (std::find(servers.begin(), servers.end(), server.address) == servers.end())
                servers.push_back(server.address);
            if (servers.size() == 6)
                return servers;
        }
    }
    return servers;
}

std::optional<std::uint8_t> this_pc_interfaces()
{
    const auto snapshot = get_network_snapshot();
    if (!snapshot)
        return std::nullopt;
    const auto active = default_route_adapter(*snapshot);
    if (!active)
        return std::nullopt;
    return active->prefix_length;
}

} // namespace core
