#pragma once

#include "core/link/link_session.h"

#include <future>
#include <sys/socket.h>
#include <utility>

namespace linktest
{

/// Two connected stream sockets.
inline std::pair<core::LinkSocket, core::LinkSocket> socket_pair()
{
    int fds[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return {};
    return {core::LinkSocket(fds[0]), core::LinkSocket(fds[1])};
}

inline core::Identity make_identity()
{
    auto identity = core::new_link_keypair();
    return identity.ok() ? identity.value() : core::Identity{};
}

/// An established initiator and responder session over a socket pair.
struct SessionPair {
    core::LinkSession initiator;
    core::LinkSession responder;
};

inline std::optional<SessionPair> session_pair()
{
    auto [a, b] = socket_pair();
    const auto initiator_identity = make_identity();
    const auto responder_identity = make_identity();
    auto responder = std::async(std::launch::async, [socket = std::move(b), responder_identity]() mutable {
        return core::noise_handshake(std::move(socket), responder_identity.private_key, false);
    });
    auto initiator = core::noise_handshake(std::move(a), initiator_identity.private_key, true);
    auto responded = responder.get();
    if (!initiator.ok() || !responded.ok())
        return std::nullopt;
    return SessionPair{std::move(initiator.value()), std::move(responded.value())};
}

inline std::span<const std::uint8_t> bytes_of(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace linktest
