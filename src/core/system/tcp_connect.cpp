#include "core/system/tcp_connect.h"

#include <cerrno>

#if !defined(_WIN32)
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace core
{

namespace
{

using Clock = std::chrono::steady_clock;

#if defined(_WIN32)
bool wait_connected(SocketHandle fd, Clock::time_point end)
{
    pollfd p{fd, POLLOUT, 0};
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            return false;
        const int n = ::WSAPoll(&p, 1, static_cast<int>(left));
        if (n > 0)
            break;
        if (n < 0)
            return false;
    }
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) == 0 && error == 0;
}
#else
bool wait_connected(int fd, Clock::time_point end)
{
    pollfd p{fd, POLLOUT, 0};
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            return false;
        const int n = ::poll(&p, 1, static_cast<int>(left));
        if (n > 0)
            break;
        if (n < 0 && errno != EINTR)
            return false;
    }
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}
#endif

} // namespace

std::optional<SocketHandle>
open_tcp_connection(const std::string& address, std::uint16_t port, std::chrono::milliseconds limit)
{
    const auto end = Clock::now() + limit;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // Numeric only: this never asks a name server.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
#if defined(_WIN32)
    // The address functions need Winsock started as much as the sockets do.
    if (!start_sockets())
        return std::nullopt;
#endif
    if (::getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return std::nullopt;
#if defined(_WIN32)
    const SocketHandle fd = open_socket(found->ai_family, SOCK_STREAM, IPPROTO_TCP);
    bool ok = fd != no_socket && set_socket_blocking(fd, false)
        && (::connect(fd, found->ai_addr, static_cast<int>(found->ai_addrlen)) == 0
            || (WSAGetLastError() == WSAEWOULDBLOCK && wait_connected(fd, end)));
    ::freeaddrinfo(found);
    ok = ok && set_socket_blocking(fd, true);
    if (!ok) {
        close_socket(fd);
        return std::nullopt;
    }
#else
    const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    bool ok = fd >= 0
        && (::connect(fd, found->ai_addr, found->ai_addrlen) == 0 || (errno == EINPROGRESS && wait_connected(fd, end)));
    ::freeaddrinfo(found);
    if (ok) {
        const int flags = ::fcntl(fd, F_GETFL);
        ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    }
    if (!ok) {
        if (fd >= 0)
            ::close(fd);
        return std::nullopt;
    }
#endif
    return fd;
}

bool tcp_connects(const std::string& address, std::uint16_t port, std::chrono::milliseconds limit)
{
    const auto fd = open_tcp_connection(address, port, limit);
#if defined(_WIN32)
    if (fd)
        close_socket(*fd);
#else
    if (fd)
        ::close(*fd);
#endif
    return fd.has_value();
}

} // namespace core
