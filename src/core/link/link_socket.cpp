#include "core/link/link_socket.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#if !defined(_WIN32)
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace core
{

namespace
{

#if defined(_WIN32)
std::error_code last_error()
{
    return last_socket_error();
}
#else
std::error_code last_error()
{
    return {errno, std::generic_category()};
}

timeval to_timeval(std::chrono::milliseconds timeout)
{
    timeval value{};
    value.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    value.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    return value;
}
#endif

/// Sets the socket's receive (SO_RCVTIMEO) or send (SO_SNDTIMEO) time limit.
std::error_code set_timeout(SocketHandle descriptor, int option, std::chrono::milliseconds timeout)
{
#if defined(_WIN32)
    if (!set_socket_timeout(descriptor, option, timeout))
        return last_error();
#else
    const timeval value = to_timeval(timeout);
    if (setsockopt(descriptor, SOL_SOCKET, option, &value, sizeof value) != 0)
        return last_error();
#endif
    return {};
}

} // namespace

LinkSocket::LinkSocket(SocketHandle descriptor)
    : m_fd(descriptor)
{
}

LinkSocket::~LinkSocket()
{
    close();
}

LinkSocket::LinkSocket(LinkSocket&& other) noexcept
    : m_fd(other.m_fd)
    , m_deadline(other.m_deadline)
{
    other.m_fd = no_socket;
}

LinkSocket& LinkSocket::operator=(LinkSocket&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_deadline = other.m_deadline;
        other.m_fd = no_socket;
    }
    return *this;
}

void LinkSocket::close()
{
    if (m_fd != no_socket) {
#if defined(_WIN32)
        close_socket(m_fd);
#else
        ::close(m_fd);
#endif
        m_fd = no_socket;
    }
}

std::error_code LinkSocket::set_read_timeout(std::chrono::milliseconds timeout)
{
    return set_timeout(m_fd, SO_RCVTIMEO, timeout);
}

std::error_code LinkSocket::set_write_timeout(std::chrono::milliseconds timeout)
{
    return set_timeout(m_fd, SO_SNDTIMEO, timeout);
}

std::error_code LinkSocket::set_no_delay()
{
    const int on = 1;
#if defined(_WIN32)
    if (setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on) != 0)
#else
    if (setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0)
#endif
        return last_error();
    return {};
}

std::error_code LinkSocket::wait_before_deadline(short events) const
{
    if (!m_deadline)
        return {};
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*m_deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::make_error_code(std::errc::timed_out);
        pollfd waiter{m_fd, events, 0};
#if defined(_WIN32)
        const int ready = ::WSAPoll(&waiter, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
        if (ready > 0)
            return {};
        if (ready < 0)
            return last_error();
#else
        const int ready = ::poll(&waiter, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
        if (ready > 0)
            return {};
        if (ready < 0 && errno != EINTR)
            return last_error();
#endif
    }
}

std::error_code LinkSocket::read_exact(std::uint8_t* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        if (const auto late = wait_before_deadline(POLLIN))
            return late;
#if defined(_WIN32)
        const int piece = static_cast<int>(std::min<std::size_t>(size - done, 1 << 30));
        const int got = ::recv(m_fd, reinterpret_cast<char*>(data + done), piece, 0);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got == 0) {
            return unexpected_eof_error();
        } else {
            return last_error();
        }
#else
        const ssize_t got = ::recv(m_fd, data + done, size - done, 0);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got == 0) {
            return unexpected_eof_error();
        } else if (errno != EINTR) {
            return last_error();
        }
#endif
    }
    return {};
}

std::error_code LinkSocket::write_all(const std::uint8_t* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        if (const auto late = wait_before_deadline(POLLOUT))
            return late;
#if defined(_WIN32)
        const int piece = static_cast<int>(std::min<std::size_t>(size - done, 1 << 30));
        const int sent = ::send(m_fd, reinterpret_cast<const char*>(data + done), piece, 0);
        if (sent >= 0) {
            done += static_cast<std::size_t>(sent);
        } else {
            return last_error();
        }
#else
        // MSG_NOSIGNAL: a closed peer is an error to report, not a signal that ends the program.
        const ssize_t sent = ::send(m_fd, data + done, size - done, MSG_NOSIGNAL);
        if (sent >= 0) {
            done += static_cast<std::size_t>(sent);
        } else if (errno != EINTR) {
            return last_error();
        }
#endif
    }
    return {};
}

LinkResult<LinkSocket> connect_link(const LinkAddress& address, std::chrono::milliseconds timeout)
{
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (address.is_v6) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(address.port);
        std::memcpy(&v6->sin6_addr, address.ip.data(), 16);
        length = sizeof *v6;
    } else {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(address.port);
        std::memcpy(&v4->sin_addr, address.ip.data(), 4);
        length = sizeof *v4;
    }
#if defined(_WIN32)
    LinkSocket socket(open_socket(storage.ss_family, SOCK_STREAM, IPPROTO_TCP));
    if (!socket.is_open() || !set_socket_blocking(socket.descriptor(), false))
        return link_error_from_io(last_error());
    const SocketHandle fd = socket.descriptor();
    if (::connect(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0) {
        if (WSAGetLastError() != WSAEWOULDBLOCK)
            return link_error_from_io(last_error());
        pollfd waiter{fd, POLLOUT, 0};
        const int ready = ::WSAPoll(&waiter, 1, static_cast<int>(timeout.count()));
        if (ready < 0)
            return link_error_from_io(last_error());
        if (ready == 0)
            return LinkError::timeout();
        int failure = 0;
        socklen_t failure_length = sizeof failure;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&failure), &failure_length) != 0)
            return link_error_from_io(last_error());
        if (failure != 0)
            return link_error_from_io(windows_socket_error(failure));
    }
    if (!set_socket_blocking(fd, true))
        return link_error_from_io(last_error());
#else
    LinkSocket socket(::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.is_open())
        return link_error_from_io(last_error());
    const int fd = socket.descriptor();
    if (::connect(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0) {
        if (errno != EINPROGRESS)
            return link_error_from_io(last_error());
        pollfd waiter{fd, POLLOUT, 0};
        int ready = 0;
        do {
            ready = ::poll(&waiter, 1, static_cast<int>(timeout.count()));
        } while (ready < 0 && errno == EINTR);
        if (ready < 0)
            return link_error_from_io(last_error());
        if (ready == 0)
            return LinkError::timeout();
        int failure = 0;
        socklen_t failure_length = sizeof failure;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &failure_length) != 0)
            return link_error_from_io(last_error());
        if (failure != 0)
            return link_error_from_io(std::error_code(failure, std::generic_category()));
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return link_error_from_io(last_error());
#endif
    return socket;
}

} // namespace core
