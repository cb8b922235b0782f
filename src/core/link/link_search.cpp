#include "core/link/link_search.h"

#include "core/link/link_group_ops.h"
#include "core/link/link_join.h"
#include "core/link/link_messages.h"
#include "core/link/link_records.h"
#include "core/link/link_roster.h"
#include "core/link/link_session.h"
#include "core/link/link_socket.h"
#include "core/link/link_state.h"
#include "core/text/hex_text.h"
#include "core/text/peer_text.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(_WIN32)
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#endif

namespace core
{

namespace
{

// IPv4 before IPv6, then the address bytes in network order; unreadable texts last.
std::pair<int, std::array<std::uint8_t, 16>> ip_order(const std::string& ip)
{
    std::array<std::uint8_t, 16> bytes{};
    if (::inet_pton(AF_INET, ip.c_str(), bytes.data()) == 1)
        return {0, bytes};
    if (::inet_pton(AF_INET6, ip.c_str(), bytes.data()) == 1)
        return {1, bytes};
    return {2, bytes};
}

} // namespace

void parallel_probe(const std::vector<LinkAddress>& items, const std::function<void(const LinkAddress&)>& work)
{
    std::vector<std::jthread> threads;
    std::vector<const LinkAddress*> not_started;
    threads.reserve(items.size());
    for (const LinkAddress& item : items) {
        try {
            threads.emplace_back([&work, &item] {
                work(item);
            });
        } catch (const std::system_error&) {
            not_started.push_back(&item);
        }
    }
    threads.clear(); // joins
    for (const LinkAddress* item : not_started)
        work(*item);
}

void handle_removed_from_link(LinkState& state,
    std::string_view answering_key,
    std::string_view link_name,
    const LinkNotifier& notifier)
{
    leave_link(state);
    remove_peer(state, answering_key);
    const std::string cleaned = clean_peer_text(link_name);
    notifier.notice(cleaned.empty() ? std::string("This computer was removed from the Link.")
                                    : "This computer was removed from Link: " + cleaned + ".");
    notifier.changed();
}

LinkResult<std::string> link_with_computer(const LinkAddress& address,
    LinkState& state,
    const LinkNotifier& notifier,
    std::optional<std::string_view> expected_key,
    std::uint16_t own_port)
{
    auto socket = connect_link(address, link_connect_timeout);
    if (!socket.ok())
        return socket.error();
    auto established = noise_handshake(std::move(socket.value()), state.identity().private_key, true, state.deadlines);
    if (!established.ok())
        return established.error();
    LinkSession& session = established.value();
    const std::string key = hex_lower(session.peer_key);
    if (expected_key && *expected_key != key)
        return LinkError::wrong_computer();
    if (!find_peer(state, key))
        return LinkError::not_approved();
    if (auto sent = send_hello(session, Hello{"link", state.name(), own_port, true, this_computer_kind(state)});
        !sent.ok())
        return sent.error();
    auto welcome = read_welcome(session);
    if (!welcome.ok())
        return welcome.error();
    const Welcome& w = welcome.value();
    if (!w.ok && w.status == "removed") {
        handle_removed_from_link(state, key, w.group, notifier);
        return LinkError::rejected("This computer was removed from that Link.");
    }
    if (!w.ok)
        return LinkError::rejected(refusal_text(w.reason));
    const std::string name = clean_peer_text(w.name);
    if (auto sent = send_config(session, own_config_copy(state)); !sent.ok())
        return sent.error();
    auto received = receive_config(session);
    if (!received.ok())
        return received.error();
    (void)merge_received_config(state, received.value());
    update_peer_contact(state, key, address.to_string(), w.kind, w.name);
    notifier.changed();
    if (w.roster)
        (void)exchange_rosters(session, state, notifier, false);
    return name;
}

std::optional<FoundLink> probe_link_computer(const LinkAddress& address, LinkState& state)
{
    auto socket = connect_link(address, link_probe_connect_timeout);
    if (!socket.ok())
        return std::nullopt;
    auto established = noise_handshake(std::move(socket.value()), state.identity().private_key, true, state.deadlines);
    if (!established.ok())
        return std::nullopt;
    LinkSession& session = established.value();
    if (session.peer_key == state.identity().public_key)
        return std::nullopt;
    if (!send_hello(session, Hello{"probe", state.name(), 0, false, {}}).ok())
        return std::nullopt;
    auto welcome = read_welcome(session);
    if (!welcome.ok())
        return std::nullopt;
    const Welcome& w = welcome.value();
    std::string name = clean_peer_text(w.name);
    if (name.empty() || w.linked)
        return std::nullopt;
    if (find_peer(state, hex_lower(session.peer_key)))
        return std::nullopt;
    return FoundLink{std::move(name), clean_peer_text(w.group), address.ip_text(), w.joinable};
}

void sort_found_links(std::vector<FoundLink>& found)
{
    std::stable_sort(found.begin(), found.end(), [](const FoundLink& a, const FoundLink& b) {
        const std::string la = unicode_lower(a.computer_name);
        const std::string lb = unicode_lower(b.computer_name);
        if (la != lb)
            return la < lb;
        return ip_order(a.ip) < ip_order(b.ip);
    });
}

std::vector<FoundLink> link_search_candidates(LinkState& state, std::vector<LinkAddress> candidates)
{
    if (candidates.size() > max_probe_candidates)
        candidates.resize(max_probe_candidates);
    std::mutex lock;
    std::vector<FoundLink> found;
    parallel_probe(candidates, [&](const LinkAddress& address) {
        auto answer = probe_link_computer(address, state);
        if (!answer)
            return;
        std::lock_guard guard(lock);
        found.push_back(std::move(*answer));
    });
    sort_found_links(found);
    return found;
}

std::vector<FoundLink>
joinable_links_to_show(const std::vector<FoundLink>& found, bool has_group, bool has_pending_join)
{
    std::vector<FoundLink> shown;
    if (has_group || has_pending_join)
        return shown;
    std::vector<std::string> names_seen;
    for (const FoundLink& link : found) {
        if (!link.is_joinable)
            continue;
        if (!link.link_name.empty()) {
            std::string lower = unicode_lower(link.link_name);
            if (std::find(names_seen.begin(), names_seen.end(), lower) != names_seen.end())
                continue;
            names_seen.push_back(std::move(lower));
        }
        shown.push_back(link);
    }
    return shown;
}

std::vector<FoundLink> link_search(LinkState& state, const std::vector<std::string>& ips)
{
    return link_search_candidates(state, link_candidates({}, ips));
}

std::vector<std::string> search_link_computers(LinkState& state,
    const LinkNotifier& notifier,
    const std::vector<std::string>& ips,
    std::uint16_t own_port)
{
    std::vector<LinkAddress> start;
    for (const Peer& peer : list_peers(state)) {
        if (auto address = parse_link_address(peer.address))
            start.push_back(*address);
    }
    // Peers keep their duplicates; only device addresses are checked against what is already listed.
    std::vector<LinkAddress> candidates = start;
    for (const LinkAddress& address : link_candidates({}, ips)) {
        if (std::find(candidates.begin(), candidates.end(), address) == candidates.end())
            candidates.push_back(address);
    }
    if (candidates.size() > max_link_candidates)
        candidates.resize(max_link_candidates);
    std::mutex lock;
    std::vector<std::string> names;
    parallel_probe(candidates, [&](const LinkAddress& address) {
        auto linked = link_with_computer(address, state, notifier, std::nullopt, own_port);
        if (!linked.ok())
            return;
        std::lock_guard guard(lock);
        if (std::find(names.begin(), names.end(), linked.value()) == names.end())
            names.push_back(std::move(linked.value()));
    });
    return names;
}

} // namespace core
