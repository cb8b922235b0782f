#include "core/link/link_messages.h"
#include "core/link/link_search.h"
#include "core/link/link_socket.h"
#include "support/bench_skip.h"
#include "support/drip_peers.h"
#include "support/link_peers_util.h"
#include "support/wait_limits.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <thread>

#include <gtest/gtest.h>

using namespace core;
using namespace linktest;

namespace
{

LinkAddress v4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    LinkAddress address;
    address.ip = {a, b, c, d};
    address.port = 50000;
    return address;
}

LinkAddress v6(std::initializer_list<std::uint8_t> head, std::uint8_t last)
{
    LinkAddress address;
    address.is_v6 = true;
    std::copy(head.begin(), head.end(), address.ip.begin());
    address.ip[15] = last;
    return address;
}

// True when the server closed the connection without sending a byte.
bool closed_unread(LinkSocket& socket)
{
    pollfd fd{socket.descriptor(), POLLIN, 0};
    if (::poll(&fd, 1, test::hang_limit_ms) != 1)
        return false;
    char byte = 0;
    return ::recv(socket.descriptor(), &byte, 1, 0) <= 0;
}

// True when the server ends the connection, whatever handshake bytes it sent first.
bool closed_soon(LinkSocket& socket)
{
    for (;;) {
        pollfd fd{socket.descriptor(), POLLIN, 0};
        if (::poll(&fd, 1, test::hang_limit_ms) != 1)
            return false;
        char buffer[256];
        if (::recv(socket.descriptor(), buffer, sizeof buffer, 0) <= 0)
            return true;
    }
}

bool server_answers_probe(Computer& host, Computer& asker)
{
    return link_search_candidates(*asker.state, {host.address()}).size() == 1;
}

} // namespace

TEST(LinkServer, AdmitsOnlyHomeAddressesAndEightAtOnce)
{
    struct Case {
        const char* name;
        std::optional<LinkAddress> peer;
        std::uint32_t active;
        std::uint32_t from_peer;
        bool admitted;
    };
    const Case cases[] = {
        {"loopback", v4(127, 0, 0, 1), 0, 0, true},
        {"10/8", v4(10, 1, 2, 3), 0, 0, true},
        {"172.16/12 top", v4(172, 31, 255, 255), 0, 0, true},
        {"172.32 is public", v4(172, 32, 0, 1), 0, 0, false},
        {"192.168/16", v4(192, 168, 1, 9), 7, 0, true},
        {"169.254 link-local", v4(169, 254, 3, 3), 0, 0, true},
        {"public v4", v4(8, 8, 8, 8), 0, 0, false},
        {"documentation v6", v6({0x20, 0x01, 0x0d, 0xb8}, 1), 0, 0, false},
        {"v6 loopback", v6({}, 1), 0, 0, true},
        {"v6 link-local", v6({0xfe, 0x80}, 5), 0, 0, true},
        {"unknown address", std::nullopt, 0, 0, false},
        {"ninth connection", v4(127, 0, 0, 1), 8, 0, false},
        {"third from one address", v4(10, 1, 2, 3), 2, 2, true},
        {"fourth from one address", v4(10, 1, 2, 3), 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(link_connection_admitted(c.peer, c.active, c.from_peer), c.admitted);
    }
}

TEST(LinkServer, SecondServerOnTheSamePortFails)
{
    TempFolder temp;
    Computer a(temp.path / "a", "Alpha");
    const std::uint16_t port = a.serve();
    ASSERT_NE(port, 0);
    auto second = start_link_server(a.state, a.notifier, port, "127.0.0.1");
    EXPECT_FALSE(second.handle.has_value());
    EXPECT_TRUE(second.error);
}

TEST(LinkServer, NinthConnectionIsClosedUntilOneEnds)
{
    TempFolder temp;
    Computer host(temp.path / "a", "Alpha");
    Computer asker(temp.path / "b", "Beta");
    // A grace far past the test's length, so the silent handshakes keep their slots however slowly this machine
    // runs; giving a slot away after the grace is the drip bench's to show.
    ASSERT_NE(host.serve(std::chrono::minutes(10)), 0);
    // Eight silent clients, from eight loopback addresses, hold every connection thread in its handshake.
    std::vector<LinkSocket> silent;
    for (int i = 2; i < 10; ++i) {
        const std::string source = "127.0.0." + std::to_string(i);
        auto socket = connect_from_source(source.c_str(), host.server->port);
        ASSERT_TRUE(socket.has_value());
        silent.push_back(std::move(*socket));
    }
    ASSERT_TRUE(eventually([&] {
        return host.server->active->load() == 8;
    }));
    auto ninth = connect_link(host.address());
    ASSERT_TRUE(ninth.ok());
    EXPECT_TRUE(closed_unread(ninth.value()));
    EXPECT_FALSE(server_answers_probe(host, asker));

    silent.pop_back();
    ASSERT_TRUE(eventually([&] {
        return host.server->active->load() == 7;
    }));
    EXPECT_TRUE(server_answers_probe(host, asker));
}

TEST(LinkServer, MalformedPeersEndOnlyTheirOwnConnection)
{
    TempFolder temp;
    Computer host(temp.path / "a", "Alpha");
    Computer asker(temp.path / "b", "Beta");
    ASSERT_NE(host.serve(), 0);

    struct Case {
        const char* name;
        std::function<void(LinkSocket&)> send;
    };
    const Case cases[] = {
        {"largest frames of garbage",
            [](LinkSocket& s) {
                std::vector<std::uint8_t> frame(2 + 65535, 0xA5);
                frame[0] = 0xff;
                frame[1] = 0xff;
                (void)s.write_all(frame.data(), frame.size());
                (void)s.write_all(frame.data(), frame.size());
            }},
        {"empty frame",
            [](LinkSocket& s) {
                const std::uint8_t head[] = {0x00, 0x00};
                (void)s.write_all(head, sizeof head);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto socket = connect_link(host.address());
        ASSERT_TRUE(socket.ok());
        c.send(socket.value());
        EXPECT_TRUE(closed_soon(socket.value()));
    }

    // A Hello that is not a control message, after a good handshake, gets no answer.
    auto socket = connect_link(host.address());
    ASSERT_TRUE(socket.ok());
    auto session = noise_handshake(std::move(socket.value()), asker.state->identity().private_key, true);
    ASSERT_TRUE(session.ok());
    const std::string hello = write_hello(Hello{"probe", "Beta", 0, false, ""});
    ASSERT_TRUE(send_link_message(session.value(), 1, bytes_of(hello)).ok());
    EXPECT_FALSE(receive_link_message(session.value()).ok());

    EXPECT_TRUE(server_answers_probe(host, asker));
    EXPECT_TRUE(eventually([&] {
        return host.server->active->load() == 0;
    }));
}

TEST(LinkServer, StopEndsTheAcceptLoop)
{
    TempFolder temp;
    Computer host(temp.path / "a", "Alpha");
    ASSERT_NE(host.serve(), 0);
    host.server->stop->store(true);
    EXPECT_TRUE(eventually([&] {
        return !connect_link(host.address(), std::chrono::milliseconds(200)).ok();
    }));
}

namespace
{

std::optional<LinkSocket> connect_from(const char* address, std::uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    LinkSocket socket(fd);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    ::inet_pton(AF_INET, address, &target.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0)
        return std::nullopt;
    return socket;
}

} // namespace

TEST(LinkServer, PublicPeerIsClosedBeforeAnyByteInsideANamespace)
{
    bool public_closed = false;
    bool private_served = false;
    const auto skipped = in_own_namespace(
        [&] {
            TempFolder temp;
            Computer host(temp.path / "a", "Alpha");
            auto started = start_link_server(host.state, host.notifier, 0, "0.0.0.0");
            if (!started.handle)
                return;
            host.server = started.handle;
            if (auto from_public = connect_from("203.0.113.7", started.handle->port))
                public_closed = closed_unread(*from_public);
            if (auto from_private = connect_from("10.9.9.9", started.handle->port)) {
                // A served connection waits for the handshake: no close within the poll.
                pollfd fd{from_private->descriptor(), POLLIN, 0};
                private_served = ::poll(&fd, 1, 300) == 0;
            }
        },
        {"203.0.113.7/32", "10.9.9.9/32"});
    if (skipped)
        SKIP_OR_FAIL_BENCH() << *skipped;
    EXPECT_TRUE(public_closed);
    EXPECT_TRUE(private_served);
}
