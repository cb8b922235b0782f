#include "core/network/echo_request.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

#if !defined(_WIN32)
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace core
{

#if defined(_WIN32)

std::optional<bool> answers_echo(Ipv4Address, std::chrono::milliseconds, const JobControl&)
{
    // Windows gives ICMP to administrators' raw sockets and to its own echo functions only; the caller keeps what it
    // knew.
    return std::nullopt;
}

#else

namespace
{

using EchoClock = std::chrono::steady_clock;

constexpr std::uint8_t echo_request_type = 8;
constexpr std::uint8_t echo_reply_type = 0;
constexpr std::size_t echo_header_size = 8;
constexpr std::chrono::milliseconds echo_stop_look{100};

// The Internet checksum of the message (RFC 1071).
std::uint16_t echo_checksum(const std::uint8_t* bytes, std::size_t size)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<std::uint32_t>(bytes[i] << 8 | bytes[i + 1]);
    if (size % 2 != 0)
        sum += static_cast<std::uint32_t>(bytes[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

struct EchoSocket {
    int fd = -1;
    // A raw socket sees every ICMP message of this computer, with its IP header; a ping socket only the answers to
    // its own requests, without one, and the system sets their identifier.
    bool raw = false;

    EchoSocket() = default;
    EchoSocket(const EchoSocket&) = delete;
    EchoSocket& operator=(const EchoSocket&) = delete;
    ~EchoSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// A ping socket where the system lets this user have one, else a raw socket (root, or the raw-socket capability).
void open_echo_socket(EchoSocket& socket)
{
    socket.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
    if (socket.fd >= 0)
        return;
    socket.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
    socket.raw = socket.fd >= 0;
}

// Whether a received message is the answer to our request: an echo reply from the address with our sequence number
// (and, on a raw socket, our identifier).
bool is_our_answer(const std::uint8_t* bytes,
    std::size_t size,
    bool raw,
    std::uint16_t identifier,
    std::uint16_t sequence)
{
    if (raw) {
        if (size < 20)
            return false;
        const std::size_t header = static_cast<std::size_t>(bytes[0] & 0x0F) * 4;
        if (header < 20 || size < header + echo_header_size)
            return false;
        bytes += header;
        size -= header;
    } else if (size < echo_header_size) {
        return false;
    }
    const auto word = [bytes](std::size_t at) {
        return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
    };
    return bytes[0] == echo_reply_type && bytes[1] == 0 && word(6) == sequence && (!raw || word(4) == identifier);
}

} // namespace

std::optional<bool> answers_echo(Ipv4Address address, std::chrono::milliseconds limit, const JobControl& control)
{
    EchoSocket socket;
    open_echo_socket(socket);
    if (socket.fd < 0)
        return std::nullopt;
    const auto end = EchoClock::now() + limit;

    std::random_device seed;
    const auto identifier = static_cast<std::uint16_t>(seed());
    const auto sequence = static_cast<std::uint16_t>(seed());
    std::array<std::uint8_t, echo_header_size + 16> request{};
    request[0] = echo_request_type;
    request[4] = static_cast<std::uint8_t>(identifier >> 8);
    request[5] = static_cast<std::uint8_t>(identifier);
    request[6] = static_cast<std::uint8_t>(sequence >> 8);
    request[7] = static_cast<std::uint8_t>(sequence);
    std::memcpy(request.data() + echo_header_size, "zorvik lan check", 16);
    const std::uint16_t sum = echo_checksum(request.data(), request.size());
    request[2] = static_cast<std::uint8_t>(sum >> 8);
    request[3] = static_cast<std::uint8_t>(sum);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address.value);
    if (::sendto(socket.fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
        return false;

    std::array<std::uint8_t, 1500> answer{};
    for (;;) {
        if (control.stop_requested())
            return std::nullopt;
        const auto left = end - EchoClock::now();
        if (left <= EchoClock::duration::zero())
            return false;
        // Rounded up, so the wait never ends before its limit.
        const auto wait = std::min(std::chrono::ceil<std::chrono::milliseconds>(left), echo_stop_look);
        pollfd p{socket.fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(wait.count()));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready <= 0)
            continue;
        for (;;) {
            sockaddr_in from{};
            socklen_t from_size = sizeof from;
            const ssize_t got =
                ::recvfrom(socket.fd, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), &from_size);
            if (got < 0) {
                // An error the system queued for the request (no host at the address) is an answer of none.
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                    break;
                return false;
            }
            if (from.sin_addr.s_addr == to.sin_addr.s_addr
                && is_our_answer(answer.data(), static_cast<std::size_t>(got), socket.raw, identifier, sequence))
                return true;
        }
    }
}

#endif

} // namespace core
