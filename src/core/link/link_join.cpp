#include "core/link/link_join.h"

#include "core/link/link_group_ops.h"
#include "core/link/link_messages.h"
#include "core/link/link_records.h"
#include "core/link/link_roster.h"
#include "core/link/link_session.h"
#include "core/link/link_socket.h"
#include "core/link/link_state.h"
#include "core/text/hex_text.h"
#include "core/text/peer_text.h"

#include <algorithm>

namespace core
{

namespace
{

constexpr std::size_t join_status_ips_looked_at = 32;

// The roster exchange with the host that approved this computer. Its roster makes this computer's group, unless the
// host's Link is full and leaves this computer out: then this computer links with the host alone and keeps no group,
// whose members would neither know it nor link with it. False in that case.
bool take_host_roster(LinkSession& session, LinkState& state, const LinkNotifier& notifier)
{
    if (!send_roster(session, build_own_roster(state)).ok())
        return true;
    auto received = receive_roster(session);
    if (!received.ok())
        return true;
    const std::string host = hex_lower(session.peer_key);
    const bool listed = !roster_full_without(received.value(), hex_lower(state.identity().public_key), host);
    if (apply_roster(state, received.value(), host, listed, notifier))
        notifier.changed();
    return listed;
}

} // namespace

std::string refusal_text(std::string_view reason)
{
    return reason.empty() ? std::string("The other computer said no.") : clean_peer_text(reason, refusal_reason_chars);
}

std::vector<LinkAddress> link_candidates(std::vector<LinkAddress> start, const std::vector<std::string>& ips)
{
    for (const std::string& ip : ips) {
        // A bare IP address only: with the port added, any other text fails to read.
        const std::string text = ip.find(':') != std::string::npos ? "[" + ip + "]:" + std::to_string(link_port)
                                                                   : ip + ":" + std::to_string(link_port);
        auto address = parse_link_address(text);
        if (!address)
            continue;
        address->port = link_port;
        if (std::find(start.begin(), start.end(), *address) == start.end())
            start.push_back(*address);
    }
    return start;
}

LinkResult<JoinAnswer> join_link(LinkState& state,
    std::uint16_t own_port,
    const LinkNotifier& notifier,
    const LinkAddress& address,
    std::string_view password)
{
    if (group_snapshot(state).group)
        return LinkError::rejected("This computer is already in a Link.");
    auto socket = connect_link(address, link_connect_timeout);
    if (!socket.ok())
        return socket.error();
    auto established = noise_handshake(std::move(socket.value()), state.identity().private_key, true, state.deadlines);
    if (!established.ok())
        return established.error();
    LinkSession& session = established.value();
    const std::string host_key = hex_lower(session.peer_key);
    if (auto sent = send_hello(session, Hello{"join", state.name(), own_port, true, this_computer_kind(state)});
        !sent.ok())
        return sent.error();
    auto first = read_welcome(session);
    if (!first.ok())
        return first.error();
    if (!first.value().ok || !first.value().confirm)
        return LinkError::rejected(refusal_text(first.value().reason));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(password.data());
    auto exchanged = password_exchange(session,
        PasswordRole::Joiner,
        std::span<const std::uint8_t>(bytes, password.size()),
        session.handshake_hash);
    if (!exchanged.ok())
        return exchanged.error();
    auto second = read_welcome(session);
    if (!second.ok())
        return second.error();
    if (!second.value().ok || second.value().status != "waiting")
        return LinkError::rejected(refusal_text(second.value().reason));
    JoinAnswer answer{clean_peer_text(second.value().name), clean_peer_text(second.value().group)};
    remember_joining(state, host_key, answer.host_name, address.to_string(), answer.link_name);
    notifier.changed();
    return answer;
}

std::optional<JoinStatus> check_join_status(LinkState& state,
    const LinkNotifier& notifier,
    const std::vector<std::string>& ips,
    std::uint16_t own_port)
{
    const State snapshot = group_snapshot(state);
    if (!snapshot.joining)
        return std::nullopt;
    const Joining joining = *snapshot.joining;
    std::vector<LinkAddress> start;
    if (auto stored = parse_link_address(joining.address))
        start.push_back(*stored);
    const std::vector<std::string> looked_at(ips.begin(),
        ips.begin() + static_cast<std::ptrdiff_t>(std::min(ips.size(), join_status_ips_looked_at)));
    const auto candidates = link_candidates(std::move(start), looked_at);

    LinkError last_error = LinkError::network("no address");
    for (const LinkAddress& candidate : candidates) {
        auto socket = connect_link(candidate, link_connect_timeout);
        if (!socket.ok()) {
            last_error = socket.error();
            continue;
        }
        auto established =
            noise_handshake(std::move(socket.value()), state.identity().private_key, true, state.deadlines);
        if (!established.ok()) {
            last_error = established.error();
            continue;
        }
        LinkSession& session = established.value();
        if (hex_lower(session.peer_key) != joining.host_public)
            continue; // another computer now holds that address
        if (auto sent =
                send_hello(session, Hello{"joinstatus", state.name(), own_port, true, this_computer_kind(state)});
            !sent.ok()) {
            last_error = sent.error();
            continue;
        }
        auto welcome = read_welcome(session);
        if (!welcome.ok()) {
            last_error = welcome.error();
            continue;
        }
        const Welcome& w = welcome.value();
        if (w.ok) {
            const std::string host_name = clean_peer_text(w.name);
            const std::string contact = candidate.to_string();
            add_or_update_peer(state, host_name, joining.host_public, contact);
            if (auto sent = send_config(session, own_config_copy(state)); !sent.ok()) {
                last_error = sent.error();
                continue;
            }
            auto received = receive_config(session);
            if (!received.ok()) {
                last_error = received.error();
                continue;
            }
            (void)merge_received_config(state, received.value());
            update_peer_contact(state, joining.host_public, contact, w.kind, w.name);
            const bool listed = !w.roster || take_host_roster(session, state, notifier);
            clear_joining(state);
            notifier.changed();
            return JoinStatus{JoinStatus::Kind::Approved, host_name, listed};
        }
        if (w.status == "denied") {
            clear_joining(state);
            notifier.changed();
            return JoinStatus{JoinStatus::Kind::Denied, {}};
        }
        if (w.status == "waiting")
            return JoinStatus{JoinStatus::Kind::Waiting, {}};
        clear_joining(state);
        notifier.changed();
        return JoinStatus{JoinStatus::Kind::Failed, "That computer no longer has our request. Ask to join again."};
    }
    return JoinStatus{JoinStatus::Kind::Failed, display_link_error(last_error)};
}

} // namespace core
