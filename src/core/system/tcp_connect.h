#pragma once

#include "core/system/socket_system.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace core
{

/// A TCP connection to a numeric IPv4 or IPv6 address (a scope "%name" allowed) accepted within the limit, as a
/// socket in blocking mode that the caller closes; none on any failure or for a text that is not a numeric address.
/// Blocking; thread-safe.
[[nodiscard]] std::optional<SocketHandle>
open_tcp_connection(const std::string& address, std::uint16_t port, std::chrono::milliseconds limit);

/// Whether a TCP connection to a numeric address is accepted within the limit; it is closed at once. Blocking;
/// thread-safe.
[[nodiscard]] bool tcp_connects(const std::string& address, std::uint16_t port, std::chrono::milliseconds limit);

} // namespace core
