#pragma once

#include "core/link/link_address.h"
#include "core/link/link_error.h"
#include "core/system/socket_system.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <system_error>

namespace core
{

/// Connect time-out of every Link conversation, and the shorter one of the probe that only asks whether a
/// computer runs the Link server.
inline constexpr std::chrono::milliseconds link_connect_timeout{900};
inline constexpr std::chrono::milliseconds link_probe_connect_timeout{700};

/// Overall limits of one Link conversation, counted from the start of the handshake, so a peer that sends a byte
/// now and then cannot hold a connection (or a search) for ever. Tests shorten them.
struct LinkDeadlines {
    std::chrono::milliseconds handshake{10000};
    std::chrono::milliseconds conversation{60000};
    /// A host gives a joiner this long, from the first join answer, to prove the Link password.
    std::chrono::milliseconds password{5000};
    /// A host gives a peer this long for each step of the conversation after the handshake (its greeting, its
    /// records, its list of members, and reading each answer), so a peer that goes silent, a known computer too,
    /// gives up its slot soon.
    std::chrono::milliseconds step{5000};
};

using LinkTimePoint = std::chrono::steady_clock::time_point;

/// A connected stream socket in blocking mode, closed when dropped. Blocking BSD sockets so that a Link
/// conversation runs on any thread (server threads are plain threads) and reports the system's error kinds.
class LinkSocket
{
public:
    LinkSocket() = default;
    /// Takes over an open descriptor (an accepted or paired socket).
    explicit LinkSocket(SocketHandle descriptor);
    ~LinkSocket();
    LinkSocket(LinkSocket&& other) noexcept;
    LinkSocket& operator=(LinkSocket&& other) noexcept;
    LinkSocket(const LinkSocket&) = delete;
    LinkSocket& operator=(const LinkSocket&) = delete;

    [[nodiscard]] bool is_open() const
    {
        return m_fd != no_socket;
    }
    [[nodiscard]] SocketHandle descriptor() const
    {
        return m_fd;
    }
    void close();

    /// Read and write time-outs for every later call.
    [[nodiscard]] std::error_code set_read_timeout(std::chrono::milliseconds timeout);
    [[nodiscard]] std::error_code set_write_timeout(std::chrono::milliseconds timeout);
    [[nodiscard]] std::error_code set_no_delay();
    /// After this point every read and write fails with a time-out, however the other side trickles its bytes.
    void set_deadline(std::optional<LinkTimePoint> deadline)
    {
        m_deadline = deadline;
    }
    [[nodiscard]] std::optional<LinkTimePoint> deadline() const
    {
        return m_deadline;
    }

    /// Reads exactly `size` bytes; the other side closing first gives unexpected_eof_error().
    [[nodiscard]] std::error_code read_exact(std::uint8_t* data, std::size_t size);
    /// Writes all bytes, retrying partial writes.
    [[nodiscard]] std::error_code write_all(const std::uint8_t* data, std::size_t size);

private:
    /// Waits until the socket is ready for `events` or the deadline passes (a time-out error).
    [[nodiscard]] std::error_code wait_before_deadline(short events) const;

    SocketHandle m_fd = no_socket;
    std::optional<LinkTimePoint> m_deadline;
};

/// Opens a TCP connection with a connect time-out. Refused gives Network with the system's text, no answer
/// within the time-out gives Timeout. Blocking; thread-safe.
[[nodiscard]] LinkResult<LinkSocket> connect_link(const LinkAddress& address,
    std::chrono::milliseconds timeout = link_connect_timeout);

} // namespace core
