#include "core/link/link_server.h"

#include "core/link/link_group_ops.h"
#include "core/link/link_messages.h"
#include "core/link/link_records.h"
#include "core/link/link_roster.h"
#include "core/link/link_session.h"
#include "core/link/link_state.h"
#include "core/text/hex_text.h"
#include "core/text/peer_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace core
{

namespace
{

constexpr std::string_view not_approved_sentence =
    "This computer has not been approved on that computer. Join its Link first.";
constexpr std::string_view no_link_sentence =
    "That computer has no Link to join yet. An admin needs to create one there first.";

#if defined(_WIN32)
std::error_code server_socket_error()
{
    return server_socket_error();
}

// A second handle on the same connection within this process, closed on its own.
SocketHandle duplicate_socket(SocketHandle socket)
{
    WSAPROTOCOL_INFOW info{};
    if (WSADuplicateSocketW(socket, GetCurrentProcessId(), &info) != 0)
        return no_socket;
    return WSASocketW(FROM_PROTOCOL_INFO,
        FROM_PROTOCOL_INFO,
        FROM_PROTOCOL_INFO,
        &info,
        0,
        WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
}
#else
std::error_code server_socket_error()
{
    return {errno, std::system_category()};
}
#endif

Welcome refusal(const std::string& name, std::string_view reason)
{
    Welcome welcome;
    welcome.name = name;
    welcome.reason = std::string(reason);
    return welcome;
}

// Gives the peer until `limit` from now for what comes next, and never past the conversation's own end.
void limit_step(LinkSocket& socket, std::optional<LinkTimePoint> conversation_end, std::chrono::milliseconds limit)
{
    LinkTimePoint end = std::chrono::steady_clock::now() + limit;
    if (conversation_end)
        end = std::min(end, *conversation_end);
    socket.set_deadline(end);
}

struct Conversation {
    LinkSession& session;
    LinkState& state;
    const LinkNotifier& notifier;
    std::string key;
    Hello hello;
    std::string address_text;
    std::string contact;
    /// Called once the peer has shown it belongs: its key is known, or it proved the Link password.
    std::function<void(const std::string& key)> on_settled;
    /// The end of the whole conversation, counted from the handshake.
    std::optional<LinkTimePoint> conversation_end;
};

// Each message sent or waited for is a step of its own: a peer that stops reading or answering, a known computer
// too, gives up its slot within a step's deadline rather than the whole conversation's.
void next_step(Conversation& c)
{
    limit_step(c.session.socket, c.conversation_end, c.state.deadlines.step);
}

LinkStatus not_approved(Conversation& c, bool removed, const std::string& group_name)
{
    Welcome welcome = refusal(c.state.name(), not_approved_sentence);
    welcome.roster = true;
    if (removed) {
        welcome.status = "removed";
        welcome.group = group_name;
    }
    next_step(c);
    if (auto sent = send_welcome(c.session, welcome); !sent.ok())
        return sent;
    if (!removed)
        c.notifier.notice("A computer at " + c.address_text + " tried to connect but is not approved.");
    return LinkError::not_approved();
}

LinkStatus accepted(Conversation& c, std::string status)
{
    Welcome welcome;
    welcome.ok = true;
    welcome.name = c.state.name();
    welcome.roster = true;
    welcome.status = std::move(status);
    welcome.kind = this_computer_kind(c.state);
    next_step(c);
    if (auto sent = send_welcome(c.session, welcome); !sent.ok())
        return sent;
    next_step(c);
    auto received = receive_config(c.session);
    if (!received.ok())
        return received.error();
    const Config merged = merge_received_config(c.state, received.value());
    next_step(c);
    if (auto sent = send_config(c.session, merged); !sent.ok())
        return sent;
    update_peer_contact(c.state, c.key, c.contact, c.hello.kind, c.hello.name);
    c.notifier.changed();
    if (!c.hello.roster)
        return LinkDone{};
    next_step(c);
    auto roster = receive_roster(c.session);
    if (!roster.ok())
        return LinkDone{};
    next_step(c);
    (void)send_roster(c.session, build_own_roster(c.state));
    if (apply_roster(c.state, roster.value(), c.key, false, c.notifier))
        c.notifier.changed();
    return LinkDone{};
}

LinkStatus serve_probe(Conversation& c, bool known)
{
    const State snapshot = group_snapshot(c.state);
    bool joinable = false;
    if (snapshot.group && get_link_password(c.state))
        joinable = !password_locked_out(c.state);
    Welcome welcome;
    welcome.name = c.state.name();
    welcome.linked = known;
    welcome.joinable = joinable;
    welcome.roster = true;
    welcome.group = snapshot.group ? snapshot.group->name : std::string();
    next_step(c);
    return send_welcome(c.session, welcome);
}

LinkStatus serve_join(Conversation& c, bool known, const std::string& cleaned_name)
{
    const State snapshot = group_snapshot(c.state);
    std::optional<std::string> password = get_link_password(c.state);
    const std::string& me = c.state.name();
    std::string_view reason;
    if (known)
        reason = "This computer is already in that Link.";
    else if (!snapshot.group || !password)
        reason = no_link_sentence;
    else if (cleaned_name.empty())
        reason = "That computer has no name.";
    else if (password_locked_out(c.state))
        reason = "Too many wrong passwords were tried. Wait a few minutes and try again.";
    next_step(c);
    if (!reason.empty())
        return send_welcome(c.session, refusal(me, reason));
    const std::string group_name = snapshot.group->name;

    Welcome first;
    first.ok = true;
    first.name = me;
    first.confirm = true;
    first.roster = true;
    first.group = group_name;
    if (auto sent = send_welcome(c.session, first); !sent.ok())
        return sent;
    // A joiner that knows the password answers at once; one that stays silent gives up its slot soon.
    limit_step(c.session.socket, c.conversation_end, c.state.deadlines.password);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(password->data());
    auto exchanged = password_exchange(c.session,
        PasswordRole::Host,
        std::span<const std::uint8_t>(bytes, password->size()),
        c.session.handshake_hash);
    if (!exchanged.ok()) {
        if (exchanged.error().kind == LinkError::Kind::WrongPassword) {
            if (note_wrong_password(c.state)) {
                c.notifier.notice("A computer at " + c.address_text
                    + " tried a wrong Link password. Joining is paused for a few minutes.");
                c.notifier.changed();
            } else {
                c.notifier.notice("A computer at " + c.address_text + " tried a wrong Link password.");
            }
        }
        return exchanged;
    }
    if (c.on_settled)
        c.on_settled(c.key);
    next_step(c);
    if (!add_join_request(c.state, c.key, cleaned_name, c.contact)) {
        return send_welcome(c.session,
            refusal(me, "Too many computers are waiting to join there. An admin needs to answer some first."));
    }
    clear_wrong_passwords(c.state);
    c.notifier.notice(
        cleaned_name + " wants to join Link: " + group_name + ". An admin can approve it on the Link page.");
    c.notifier.changed();
    Welcome second;
    second.ok = true;
    second.name = me;
    second.status = "waiting";
    second.group = group_name;
    return send_welcome(c.session, second);
}

LinkStatus serve_join_status(Conversation& c, bool known)
{
    if (known)
        return accepted(c, "approved");
    int status = 2;
    c.state.group.run([&](State& held) {
        status = take_join_status(held, c.key);
    });
    // Only a denial taken out changes the group; any other question, from any computer, writes nothing.
    if (status == 1)
        save_group_state(c.state);
    Welcome welcome;
    welcome.name = c.state.name();
    if (status == 0) {
        welcome.status = "waiting";
        welcome.reason = "Waiting for an admin to approve.";
    } else if (status == 1) {
        welcome.status = "denied";
        welcome.reason = "An admin said no.";
    } else {
        welcome.status = "unknown";
        welcome.reason = "That computer has no request from this one.";
    }
    next_step(c);
    return send_welcome(c.session, welcome);
}

LinkStatus serve_link(Conversation& c, bool known)
{
    if (known)
        return accepted(c, {});
    bool removed = false;
    std::string group_name;
    c.state.group.run([&](State& held) {
        if (!held.group)
            return;
        group_name = held.group->name;
        removed = std::any_of(held.group->removed.begin(), held.group->removed.end(), [&](const Removed& r) {
            return r.public_key == c.key;
        });
    });
    return not_approved(c, removed, group_name);
}

} // namespace

struct LinkServerThreads {
    using AddressKey = std::pair<bool, std::array<std::uint8_t, 16>>;

    /// One served connection, keyed by a duplicate of its socket.
    struct Served {
        /// The peer address (the port left out).
        AddressKey address;
        std::chrono::steady_clock::time_point since;
        /// Its peer is a known computer, or proved the Link password.
        bool settled = false;
        /// The settled peer's key text.
        std::string key;
        /// Shut down to make room for a newer connection: its slot is free though its thread may still be ending.
        bool dropped = false;
    };

    std::mutex lock;
    std::condition_variable ended;
    std::thread accept;
    /// A duplicate of each served connection's socket, so stopping (or making room) can shut it down without racing
    /// its close.
    std::map<SocketHandle, Served> connections;
    /// How many slots each peer address holds, and all of them.
    std::map<AddressKey, std::uint32_t> per_address;
    std::uint32_t held = 0;
    /// How long a handshake keeps its slot from a newcomer.
    std::chrono::steady_clock::duration handshake_grace = link_handshake_grace;

    ~LinkServerThreads()
    {
        // The last holder may be the accept loop itself as it ends; it cannot join itself.
        if (accept.joinable())
            accept.detach();
    }
};

namespace
{

using AddressKey = LinkServerThreads::AddressKey;

AddressKey address_key(const LinkAddress& peer)
{
    return {peer.is_v6, peer.ip};
}

void shut_down(SocketHandle copy)
{
#if defined(_WIN32)
    (void)::shutdown(copy, SD_BOTH);
#else
    (void)::shutdown(copy, SHUT_RDWR);
#endif
}

// With the lock held: gives up the slot of a served connection.
void free_slot(LinkServerThreads& threads, LinkServerThreads::Served& served)
{
    if (served.dropped)
        return;
    served.dropped = true;
    --threads.held;
    if (const auto found = threads.per_address.find(served.address);
        found != threads.per_address.end() && --found->second == 0)
        threads.per_address.erase(found);
}

// With the lock held and every slot taken: shuts down the connection that has gone longest without settling (its
// peer neither a known computer nor one that proved the Link password), so strangers that trickle their handshake,
// or finish it and then stay silent, cannot keep a computer that answers at once from being served. Only a
// connection past the grace, or one from an address that holds more slots than the newcomer's would, gives way: so
// a newcomer never pushes out a connection younger than the grace from an address no more crowded than its own,
// which keeps strangers from taking turns at pushing out an answering computer. Its thread sees the shut-down socket
// and ends soon after. False when no connection gives way.
bool make_room(LinkServerThreads& threads, std::uint32_t newcomer_slots)
{
    const auto now = std::chrono::steady_clock::now();
    auto oldest = threads.connections.end();
    for (auto it = threads.connections.begin(); it != threads.connections.end(); ++it) {
        const LinkServerThreads::Served& served = it->second;
        if (served.settled || served.dropped)
            continue;
        const auto slots = threads.per_address.find(served.address);
        const bool crowded = slots != threads.per_address.end() && slots->second > newcomer_slots;
        if (!crowded && now - served.since < threads.handshake_grace)
            continue;
        if (oldest == threads.connections.end() || served.since < oldest->second.since)
            oldest = it;
    }
    if (oldest == threads.connections.end())
        return false;
    shut_down(oldest->first);
    free_slot(threads, oldest->second);
    return true;
}

/// Registers a served connection from an allowed peer, making room when every slot is taken; none when the server
/// stops, the connection is not admitted or no duplicate can be made.
std::optional<SocketHandle>
add_connection(LinkServerThreads& threads, SocketHandle fd, const std::atomic<bool>& stop, const LinkAddress& peer)
{
    std::lock_guard hold(threads.lock);
    if (stop.load())
        return std::nullopt;
    const AddressKey key = address_key(peer);
    const auto found = threads.per_address.find(key);
    const std::uint32_t from_peer = found == threads.per_address.end() ? 0 : found->second;
    if (threads.held >= max_link_connections && from_peer < max_link_connections_per_address
        && is_link_ip_allowed(peer))
        (void)make_room(threads, from_peer + 1);
    if (!link_connection_admitted(peer, threads.held, from_peer))
        return std::nullopt;
#if defined(_WIN32)
    const SocketHandle copy = duplicate_socket(fd);
    if (copy == no_socket)
        return std::nullopt;
#else
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return std::nullopt;
#endif
    threads.connections.emplace(copy,
        LinkServerThreads::Served{key, std::chrono::steady_clock::now(), false, {}, false});
    ++threads.per_address[key];
    ++threads.held;
    return copy;
}

// Marks a served connection settled by its peer's key. Past `max_link_connections_per_key` settled connections with
// that key, the oldest give their slots to the newer ones: a known computer, or one that took its key, that connects
// again and again from any number of addresses holds no more.
void mark_settled(LinkServerThreads& threads, SocketHandle copy, const std::string& key)
{
    std::lock_guard hold(threads.lock);
    const auto found = threads.connections.find(copy);
    if (found == threads.connections.end())
        return;
    found->second.settled = true;
    found->second.key = key;
    using Entry = std::map<SocketHandle, LinkServerThreads::Served>::iterator;
    std::vector<Entry> same_key;
    for (auto it = threads.connections.begin(); it != threads.connections.end(); ++it) {
        if (it->second.settled && !it->second.dropped && it->second.key == key)
            same_key.push_back(it);
    }
    if (same_key.size() <= max_link_connections_per_key)
        return;
    std::sort(same_key.begin(), same_key.end(), [](Entry a, Entry b) {
        return a->second.since < b->second.since;
    });
    for (std::size_t i = 0; i + max_link_connections_per_key < same_key.size(); ++i) {
        shut_down(same_key[i]->first);
        free_slot(threads, same_key[i]->second);
    }
}

void remove_connection(LinkServerThreads& threads, SocketHandle copy)
{
    std::lock_guard hold(threads.lock);
    if (const auto found = threads.connections.find(copy); found != threads.connections.end()) {
        free_slot(threads, found->second);
        threads.connections.erase(found);
    }
#if defined(_WIN32)
    close_socket(copy);
#else
    ::close(copy);
#endif
    threads.ended.notify_all();
}

void accept_loop(SocketHandle listener,
    std::shared_ptr<std::atomic<bool>> stop,
    std::shared_ptr<std::atomic<std::uint32_t>> active,
    std::shared_ptr<LinkServerThreads> threads,
    std::shared_ptr<LinkState> state,
    LinkNotifierHandle notifier)
{
    using namespace std::chrono_literals;
    while (!stop->load()) {
#if defined(_WIN32)
        const SocketHandle fd = ::accept(listener, nullptr, nullptr);
        if (fd == no_socket) {
            std::this_thread::sleep_for(WSAGetLastError() == WSAEWOULDBLOCK ? 100ms : 500ms);
            continue;
        }
        // Winsock handles are inherited by child processes unless told otherwise.
        (void)SetHandleInformation(reinterpret_cast<HANDLE>(fd), HANDLE_FLAG_INHERIT, 0);
#else
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            std::this_thread::sleep_for(errno == EAGAIN || errno == EWOULDBLOCK ? 100ms : 500ms);
            continue;
        }
#endif
        LinkSocket socket(fd);
        const auto peer = socket_peer_address(fd);
        if (!peer)
            continue; // closed unread as the socket goes
        const auto copy = add_connection(*threads, fd, *stop, *peer);
        if (!copy)
            continue;
            // Accepted sockets may inherit non-blocking mode on some systems; the session needs blocking reads.
#if defined(_WIN32)
        (void)set_socket_blocking(fd, true);
#else
        if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
            (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
#endif
        active->fetch_add(1);
        try {
            // Detached but counted: stop_link_server waits until each one has removed its connection.
            std::thread([socket = std::move(socket), peer, active, threads, copy = *copy, state, notifier]() mutable {
                try {
                    (void)
                        serve_link_connection(std::move(socket), peer, *state, *notifier, [&](const std::string& key) {
                            mark_settled(*threads, copy, key);
                        });
                } catch (...) {
                    // A failed connection ends only its own thread.
                }
                active->fetch_sub(1);
                remove_connection(*threads, copy);
            }).detach();
        } catch (const std::system_error&) {
            // No thread for this connection: it is dropped and the server keeps serving the others.
            active->fetch_sub(1);
            remove_connection(*threads, *copy);
        }
    }
#if defined(_WIN32)
    close_socket(listener);
#else
    ::close(listener);
#endif
}

} // namespace

std::optional<LinkAddress> socket_peer_address(SocketHandle descriptor)
{
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
        return std::nullopt;
    LinkAddress address;
    if (storage.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&storage);
        std::memcpy(address.ip.data(), &v4->sin_addr, 4);
        address.port = ntohs(v4->sin_port);
        return address;
    }
    if (storage.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&storage);
        address.is_v6 = true;
        std::memcpy(address.ip.data(), &v6->sin6_addr, 16);
        address.port = ntohs(v6->sin6_port);
        return address;
    }
    return std::nullopt;
}

bool link_connection_admitted(const std::optional<LinkAddress>& peer,
    std::uint32_t active,
    std::uint32_t active_from_peer)
{
    return peer && is_link_ip_allowed(*peer) && active < max_link_connections
        && active_from_peer < max_link_connections_per_address;
}

int take_join_status(State& held, std::string_view key)
{
    for (const Request& request : held.pending) {
        if (request.public_key == key)
            return 0;
    }
    auto found = std::find_if(held.denied.begin(), held.denied.end(), [&](const Removed& r) {
        return r.public_key == key;
    });
    if (found != held.denied.end()) {
        held.denied.erase(found);
        return 1;
    }
    return 2;
}

LinkStatus serve_link_connection(LinkSocket socket,
    const std::optional<LinkAddress>& peer,
    LinkState& state,
    const LinkNotifier& notifier,
    const std::function<void(const std::string& key)>& on_settled)
{
    auto established = noise_handshake(std::move(socket), state.identity().private_key, false, state.deadlines);
    if (!established.ok())
        return established.error();
    LinkSession& session = established.value();
    const std::optional<LinkTimePoint> conversation_end = session.socket.deadline();
    limit_step(session.socket, conversation_end, state.deadlines.step);
    auto hello = read_hello(session);
    if (!hello.ok())
        return hello.error();
    Conversation c{session,
        state,
        notifier,
        hex_lower(session.peer_key),
        std::move(hello.value()),
        {},
        {},
        on_settled,
        conversation_end};
    c.address_text = peer ? peer->ip_text() : std::string("an unknown address");
    if (peer) {
        LinkAddress contact = *peer;
        contact.port = c.hello.port == 0 ? link_port : c.hello.port;
        c.contact = contact.to_string();
    }
    const std::string cleaned_name = clean_peer_text(c.hello.name);
    const bool known = find_peer(state, c.key).has_value();
    if (known && on_settled)
        on_settled(c.key);
    const std::string& mode = c.hello.mode;
    if (mode == "probe")
        return serve_probe(c, known);
    if (mode == "join")
        return serve_join(c, known, cleaned_name);
    if (mode == "joinstatus")
        return serve_join_status(c, known);
    if (mode == "link")
        return serve_link(c, known);
    return not_approved(c, false, {});
}

LinkServerStart start_link_server(std::shared_ptr<LinkState> state,
    LinkNotifierHandle notifier,
    std::uint16_t port,
    std::string_view bind_ipv4,
    std::chrono::milliseconds handshake_grace)
{
    LinkServerStart start;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    const std::string bind_text(bind_ipv4);
    if (::inet_pton(AF_INET, bind_text.c_str(), &address.sin_addr) != 1) {
        start.error = std::make_error_code(std::errc::invalid_argument);
        return start;
    }
#if defined(_WIN32)
    const SocketHandle fd = open_socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (fd == no_socket) {
        start.error = server_socket_error();
        return start;
    }
    // SO_REUSEADDR would let another program bind the same port and take over connections here; the exclusive
    // option keeps the port this listener's alone.
    const BOOL exclusive = TRUE;
    (void)::setsockopt(fd,
        SOL_SOCKET,
        SO_EXCLUSIVEADDRUSE,
        reinterpret_cast<const char*>(&exclusive),
        sizeof exclusive);
    auto fail = [&] {
        start.error = server_socket_error();
        close_socket(fd);
        return start;
    };
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0)
        return fail();
    if (!set_socket_blocking(fd, false))
        return fail();
#else
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        start.error = server_socket_error();
        return start;
    }
    const int yes = 1;
    (void)::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    auto fail = [&] {
        start.error = server_socket_error();
        ::close(fd);
        return start;
    };
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0)
        return fail();
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail();
#endif
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0)
        return fail();
    LinkServerHandle handle{std::make_shared<std::atomic<bool>>(false),
        ntohs(bound.sin_port),
        std::make_shared<std::atomic<std::uint32_t>>(0),
        std::make_shared<LinkServerThreads>()};
    handle.threads->handshake_grace = handshake_grace;
    if (!notifier)
        notifier = std::make_shared<const LinkNotifier>();
    try {
        std::lock_guard hold(handle.threads->lock);
        handle.threads->accept = std::thread(accept_loop,
            fd,
            handle.stop,
            handle.active,
            handle.threads,
            std::move(state),
            std::move(notifier));
    } catch (const std::system_error& error) {
#if defined(_WIN32)
        close_socket(fd);
#else
        ::close(fd);
#endif
        start.error = error.code();
        return start;
    }
    start.handle = std::move(handle);
    return start;
}

void stop_link_server(const LinkServerHandle& handle)
{
    if (handle.stop)
        handle.stop->store(true);
    if (!handle.threads)
        return;
    LinkServerThreads& threads = *handle.threads;
    std::thread accept;
    {
        std::lock_guard hold(threads.lock);
        accept = std::move(threads.accept);
        for (const auto& [copy, served] : threads.connections)
            shut_down(copy);
    }
    if (accept.joinable())
        accept.join();
    std::unique_lock hold(threads.lock);
    threads.ended.wait(hold, [&] {
        return threads.connections.empty();
    });
}

} // namespace core
