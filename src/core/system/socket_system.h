#pragma once

#include <chrono>
#include <system_error>

#if defined(_WIN32)
#include <winsock2.h>
#include <ws2tcpip.h>
#endif

namespace core
{

/// A socket as the system hands it out: a descriptor on Linux, a Winsock handle on Windows.
#if defined(_WIN32)
using SocketHandle = SOCKET;
inline constexpr SocketHandle no_socket = INVALID_SOCKET;
#else
using SocketHandle = int;
inline constexpr SocketHandle no_socket = -1;
#endif

/// Winsock needs starting once per process before its first socket; elsewhere there is nothing to start. False
/// when it cannot start, so no socket can be opened.
[[nodiscard]] bool start_sockets();

/// A Winsock error number as the portable error the rest of the program compares against (time-outs, refusals);
/// numbers with no portable meaning keep the system's own text.
[[nodiscard]] std::error_code windows_socket_error(int code);

/// The last socket call's failure on this thread.
[[nodiscard]] std::error_code last_socket_error();

#if defined(_WIN32)
/// A new socket kept from child processes, after starting Winsock; no_socket when either fails.
[[nodiscard]] SocketHandle open_socket(int family, int type, int protocol);
void close_socket(SocketHandle socket);
[[nodiscard]] bool set_socket_blocking(SocketHandle socket, bool blocking);
/// Winsock takes its read and write time-outs in milliseconds, not as a timeval.
[[nodiscard]] bool set_socket_timeout(SocketHandle socket, int option, std::chrono::milliseconds timeout);
#endif

} // namespace core
