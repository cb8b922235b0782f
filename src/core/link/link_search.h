#pragma once

#include "core/link/link_address.h"
#include "core/link/link_error.h"
#include "core/link/link_notifier.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

class LinkState;

/// One answer to a probe.
struct FoundLink {
    std::string computer_name;
    std::string link_name;
    std::string ip;
    bool is_joinable = false;
    friend bool operator==(const FoundLink&, const FoundLink&) = default;
};

/// The searches look at this many candidates at most, one thread each.
inline constexpr std::size_t max_probe_candidates = 64;
inline constexpr std::size_t max_link_candidates = 32;

/// Runs `work` on every item at once, one thread per item, and returns when all have ended. An item whose thread
/// cannot be started is run on the calling thread afterwards.
void parallel_probe(const std::vector<LinkAddress>& items, const std::function<void(const LinkAddress&)>& work);

/// Links with one computer of the peer book: records both ways and rosters. Its cleaned name. Blocking.
[[nodiscard]] LinkResult<std::string> link_with_computer(const LinkAddress& address,
    LinkState& state,
    const LinkNotifier& notifier,
    std::optional<std::string_view> expected_key,
    std::uint16_t own_port);
/// Asks whether a joinable Link answers at the address; none on every failure. Blocking.
[[nodiscard]] std::optional<FoundLink> probe_link_computer(const LinkAddress& address, LinkState& state);
/// Leaves the Link after a computer of it answered "removed".
void handle_removed_from_link(LinkState& state,
    std::string_view answering_key,
    std::string_view link_name,
    const LinkNotifier& notifier);

/// The join list: probes the accepted device addresses (port 47321, first 64) at once; sorted answers.
[[nodiscard]] std::vector<FoundLink> link_search(LinkState& state, const std::vector<std::string>& ips);
/// The same over a candidate list given as is (cut to 64).
[[nodiscard]] std::vector<FoundLink> link_search_candidates(LinkState& state, std::vector<LinkAddress> candidates);
/// Orders found Links by lower-case name, then IPv4 before IPv6, then address bytes; stable.
void sort_found_links(std::vector<FoundLink>& found);

/// What the join list shows of a search: nothing while this computer has a group or a pending join; otherwise the
/// joinable entries, only the first of several with the same Link name (compared in lower case), every entry
/// without a Link name. Pure.
[[nodiscard]] std::vector<FoundLink>
joinable_links_to_show(const std::vector<FoundLink>& found, bool has_group, bool has_pending_join);

/// Links with every known computer and every accepted device address (first 32 in all) at once; the names of
/// the computers linked with, each once.
[[nodiscard]] std::vector<std::string> search_link_computers(LinkState& state,
    const LinkNotifier& notifier,
    const std::vector<std::string>& ips,
    std::uint16_t own_port);

} // namespace core
