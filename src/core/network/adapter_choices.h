#pragma once

#include "core/network/network_snapshot.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core
{

/// The adapter that carries the default route, with its router and this computer's address on it.
struct ActiveAdapter {
    std::string name;
    std::uint32_t interface_index = 0;
    Ipv4Address gateway;
    Ipv4Address address;
    std::uint8_t prefix_length = 0;
};

/// The up adapter of the lowest-metric default route that has an IPv4 address (the first on equal metrics).
[[nodiscard]] std::optional<ActiveAdapter> default_route_adapter(const NetworkSnapshot& snapshot);

/// The interface's first IPv4 address outside 169.254.0.0/16, else its first one; none without any.
[[nodiscard]] std::optional<std::pair<Ipv4Address, std::uint8_t>> link_local_ipv4_skip(const NetworkSnapshot& snapshot,
    std::uint32_t interface_index);

/// The Wi-Fi cards (hardware Wi-Fi adapters) as (name, up), sorted by name with down before up, at most 8.
[[nodiscard]] std::vector<std::pair<std::string, bool>> sorted_unique_texts(const NetworkSnapshot& snapshot);

/// This computer's own hardware addresses: of hardware, non-virtual adapters, distinct, sorted.
[[nodiscard]] std::vector<std::string> wired_adapters_list(const NetworkSnapshot& snapshot);

/// The DNS servers in use, the active adapter's first, distinct and without unspecified addresses, at most 6.
[[nodiscard]] std::vector<std::string> public_address_text(const NetworkSnapshot& snapshot);

/// The active adapter's prefix length from the cached snapshot; none without snapshot or active adapter.
[[nodiscard]] std::optional<std::uint8_t> this_pc_interfaces();

} // namespace core
