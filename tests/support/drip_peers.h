#pragma once

#include "core/link/link_socket.h"
#include "support/link_test_util.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace linktest
{

/// Runs `body` on a thread of its own in a new network namespace with loopback up and `extra_addresses` (each
/// "a.b.c.d/32") on it, so whatever it sends reaches nothing outside. Gives the reason when the namespace cannot
/// be made.
inline std::optional<std::string> in_own_namespace(const std::function<void()>& body,
    const std::vector<std::string>& extra_addresses = {})
{
    std::optional<std::string> skipped;
    std::thread([&] {
        if (::unshare(CLONE_NEWNET) != 0) {
            skipped = "cannot make a network namespace (needs root)";
            return;
        }
        // Fixed commands built from the test's own constants; they run in this thread's namespace.
        std::string command = "ip link set lo up";
        for (const std::string& address : extra_addresses)
            command += " && ip addr add " + address + " dev lo";
        if (std::system(command.c_str()) != 0) {
            skipped = "cannot set up addresses in the namespace";
            return;
        }
        body();
    }).join();
    return skipped;
}

/// A blocking TCP connection from `source` (an IPv4 address of this host) to 127.0.0.1:`port`.
inline std::optional<core::LinkSocket> connect_from_source(const char* source, std::uint16_t port)
{
    core::LinkSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &from.sin_addr);
    if (::bind(socket.descriptor(), reinterpret_cast<sockaddr*>(&from), sizeof from) != 0)
        return std::nullopt;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket.descriptor(), reinterpret_cast<sockaddr*>(&target), sizeof target) != 0)
        return std::nullopt;
    return socket;
}

/// Announces a frame of 96 bytes, then sends one byte of it every `every` until stopped or the peer goes: the
/// slowest peer that still never lets a read time out.
inline void drip(int descriptor, const std::atomic<bool>& stop, std::chrono::milliseconds every)
{
    const std::uint8_t header[] = {0x00, 0x60};
    if (::send(descriptor, header, sizeof header, MSG_NOSIGNAL) != sizeof header)
        return;
    const std::uint8_t byte = 0x5a;
    while (!stop.load()) {
        std::this_thread::sleep_for(every);
        if (::send(descriptor, &byte, 1, MSG_NOSIGNAL) != 1)
            return;
    }
}

/// A listener on 127.0.0.1 that drips into every connection it accepts, before any handshake or, with
/// `after_handshake`, after answering the handshake as a Link server would.
class DrippingServer
{
public:
    DrippingServer(bool after_handshake, std::chrono::milliseconds every)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_listener, 16) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_accept = std::thread([this, after_handshake, every] {
            for (;;) {
                const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd < 0 || m_stop.load()) {
                    if (fd >= 0)
                        ::close(fd);
                    return;
                }
                ++m_accepted;
                m_drippers.emplace_back([this, fd, after_handshake, every] {
                    serve(fd, after_handshake, every);
                });
            }
        });
    }
    ~DrippingServer()
    {
        m_stop.store(true);
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_accept.joinable())
            m_accept.join();
        for (std::thread& dripper : m_drippers)
            dripper.join();
        ::close(m_listener);
    }
    DrippingServer(const DrippingServer&) = delete;
    DrippingServer& operator=(const DrippingServer&) = delete;

    [[nodiscard]] std::uint16_t port() const
    {
        return m_port;
    }
    [[nodiscard]] int accepted() const
    {
        return m_accepted.load();
    }
    /// The static key it answers handshakes with.
    [[nodiscard]] const core::Identity& identity() const
    {
        return m_identity;
    }

private:
    void serve(int fd, bool after_handshake, std::chrono::milliseconds every);

    core::Identity m_identity = make_identity();
    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0};
    std::thread m_accept;
    std::vector<std::thread> m_drippers;
};

inline void DrippingServer::serve(int fd, bool after_handshake, std::chrono::milliseconds every)
{
    core::LinkSocket socket(fd);
    if (!after_handshake) {
        drip(socket.descriptor(), m_stop, every);
        return;
    }
    // The server's own deadlines are generous: only the other side's limits may end the conversation.
    const core::LinkDeadlines patient{std::chrono::minutes(5), std::chrono::minutes(5)};
    auto session = core::noise_handshake(std::move(socket), m_identity.private_key, false, patient);
    if (session.ok())
        drip(session.value().socket.descriptor(), m_stop, every);
}

} // namespace linktest
