#pragma once

#include "core/link/link_address.h"
#include "core/link/link_error.h"
#include "core/link/link_group.h"
#include "core/link/link_notifier.h"
#include "core/link/link_socket.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace core
{

class LinkState;

/// At most this many connections are served at once. A connection is settled once its peer's key is a known
/// computer's or its peer proved the Link password. When all slots are taken, a new connection takes the slot of the
/// one that has gone longest without settling, if that one has been served for `link_handshake_grace` or its
/// address holds more slots than the newcomer's would; else the newcomer is closed unread. A settled connection
/// keeps its slot while its peer answers each step in time.
inline constexpr std::uint32_t max_link_connections = 8;
/// At most this many of them may come from one address, so a single computer cannot take every slot.
inline constexpr std::uint32_t max_link_connections_per_address = 3;
/// At most this many settled connections may show one key, whatever their addresses: a newer one takes the place of
/// the oldest, so a known computer that connects again and again holds no more.
inline constexpr std::uint32_t max_link_connections_per_key = 2;
/// A computer that answers finishes a probe or a join in a fraction of a second; an unsettled connection served
/// this long may give its slot to a newcomer.
inline constexpr std::chrono::seconds link_handshake_grace{2};

/// A running Link server: set `stop` to end it (seen within about 100 ms when idle).
struct LinkServerHandle {
    std::shared_ptr<std::atomic<bool>> stop;
    std::uint16_t port = 0;
    /// The connections being served now.
    std::shared_ptr<std::atomic<std::uint32_t>> active;
    /// The accept loop's and the connections' threads, for `stop_link_server`.
    std::shared_ptr<struct LinkServerThreads> threads;
};

/// Stops the server and waits until its accept loop and every connection thread have ended; open connections are
/// shut down so they end at once. Blocking; not from the server's own threads. Idempotent.
void stop_link_server(const LinkServerHandle& handle);

struct LinkServerStart {
    std::optional<LinkServerHandle> handle;
    std::error_code error;
};

/// Binds a non-blocking listener (all IPv4 addresses unless a bind address is given; port 0 lets the system
/// choose) and starts the accept loop on a thread of its own. A handshake keeps its slot from a newcomer for
/// `handshake_grace`. The I/O error when the listener cannot be made.
[[nodiscard]] LinkServerStart start_link_server(std::shared_ptr<LinkState> state,
    LinkNotifierHandle notifier,
    std::uint16_t port,
    std::string_view bind_ipv4 = "0.0.0.0",
    std::chrono::milliseconds handshake_grace = link_handshake_grace);

/// Whether an accepted connection is served: the peer must pass the Link address rule, fewer than 8 connections
/// may be running, and fewer than 3 of them from the peer's address. Pure.
[[nodiscard]] bool
link_connection_admitted(const std::optional<LinkAddress>& peer, std::uint32_t active, std::uint32_t active_from_peer);

/// Serves one accepted connection to its end and closes it. `peer` is the address the socket came from;
/// `on_settled` is called with the peer's key text once its greeting shows a known key, or once a joiner proved the
/// Link password. A joiner has `LinkDeadlines::password` to prove it, and the peer `LinkDeadlines::step` for each
/// other step. Blocking.
[[nodiscard]] LinkStatus serve_link_connection(LinkSocket socket,
    const std::optional<LinkAddress>& peer,
    LinkState& state,
    const LinkNotifier& notifier,
    const std::function<void(const std::string& key)>& on_settled = {});

/// With the group lock held: 0 when a request with the key is pending; 1 when a denial is kept (and taken out);
/// else 2.
[[nodiscard]] int take_join_status(State& held, std::string_view key);

/// The peer address of a connected socket; none when it cannot be told.
[[nodiscard]] std::optional<LinkAddress> socket_peer_address(SocketHandle descriptor);

} // namespace core
