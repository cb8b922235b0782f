#include "core/link/link_search.h"
#include "core/link/link_server.h"
#include "support/bench_skip.h"
#include "support/drip_peers.h"
#include "support/link_peers_util.h"

#include <future>
#include <poll.h>

#include <gtest/gtest.h>

using namespace core;
using namespace linktest;
using namespace std::chrono_literals;

namespace
{

// Short limits so the drip outlasts them many times over.
constexpr LinkDeadlines short_deadlines{300ms, 800ms};

// Drips into `socket` on a thread of its own until stopped.
struct Dripper {
    LinkSocket socket;
    std::atomic<bool> stop{false};
    std::thread thread;

    explicit Dripper(LinkSocket s)
        : socket(std::move(s))
    {
        thread = std::thread([this] {
            drip(socket.descriptor(), stop, 50ms);
        });
    }
    ~Dripper()
    {
        stop.store(true);
        thread.join();
    }

    // Whether the other side closes the connection while the drip goes on; waits at most `patience`.
    bool closed_by_peer(std::chrono::milliseconds patience)
    {
        const auto until = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < until) {
            pollfd fd{socket.descriptor(), POLLIN, 0};
            if (::poll(&fd, 1, 100) == 1) {
                char buffer[256];
                if (::recv(socket.descriptor(), buffer, sizeof buffer, MSG_DONTWAIT) == 0)
                    return true;
                if (fd.revents & (POLLHUP | POLLERR))
                    return true;
            }
        }
        return false;
    }
};

bool probe_answers(Computer& host, Computer& asker)
{
    return link_search_candidates(*asker.state, {host.address()}).size() == 1;
}

} // namespace

TEST(LinkServerDrip, DrippersFromOneAddressLeaveRoomForARealProbe)
{
    bool answered = false;
    std::uint32_t held = 0;
    const auto skipped = in_own_namespace([&] {
        TempFolder temp;
        Computer host(temp.path / "a", "Alpha");
        Computer asker(temp.path / "b", "Beta");
        if (host.serve() == 0)
            return;
        std::vector<std::unique_ptr<Dripper>> drippers;
        for (int i = 0; i < 8; ++i) {
            if (auto socket = connect_from_source("127.0.0.2", host.server->port))
                drippers.push_back(std::make_unique<Dripper>(std::move(*socket)));
        }
        (void)eventually([&] {
            return host.server->active->load() == max_link_connections_per_address;
        });
        held = host.server->active->load();
        answered = probe_answers(host, asker);
    });
    if (skipped)
        SKIP_OR_FAIL_BENCH() << *skipped;
    EXPECT_EQ(held, max_link_connections_per_address);
    EXPECT_TRUE(answered);
}

TEST(LinkServerDrip, DrippingConnectionsEndAtTheirDeadline)
{
    struct Case {
        const char* name;
        bool after_handshake;
    };
    const Case cases[] = {
        {"drip inside the handshake", false},
        {"drip after the handshake", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool closed = false;
        bool freed = false;
        const auto skipped = in_own_namespace([&] {
            TempFolder temp;
            Computer host(temp.path / "a", "Alpha");
            host.state->deadlines = short_deadlines;
            if (host.serve() == 0)
                return;
            auto socket = connect_link(host.address());
            if (!socket.ok())
                return;
            LinkSocket dripping = std::move(socket.value());
            if (c.after_handshake) {
                const LinkDeadlines patient{5min, 5min};
                auto session = noise_handshake(std::move(dripping), make_identity().private_key, true, patient);
                if (!session.ok())
                    return;
                dripping = std::move(session.value().socket);
            }
            Dripper dripper(std::move(dripping));
            // Many times the conversation's limit: a server without one would keep the connection for ever.
            closed = dripper.closed_by_peer(20s);
            freed = eventually([&] {
                return host.server->active->load() == 0;
            });
        });
        if (skipped)
            SKIP_OR_FAIL_BENCH() << *skipped;
        EXPECT_TRUE(closed);
        EXPECT_TRUE(freed);
    }
}

TEST(LinkServerDrip, EightDrippingAddressesHoldNoSlotPastTheHandshakeDeadline)
{
    bool full = false;
    bool answered = false;
    const auto skipped = in_own_namespace([&] {
        TempFolder temp;
        Computer host(temp.path / "a", "Alpha");
        Computer asker(temp.path / "b", "Beta");
        // Long enough for a busy machine to connect all eight before the first is dropped.
        host.state->deadlines = LinkDeadlines{2s, 4s};
        if (host.serve() == 0)
            return;
        std::vector<std::unique_ptr<Dripper>> drippers;
        for (int i = 2; i < 10; ++i) {
            const std::string source = "127.0.0." + std::to_string(i);
            if (auto socket = connect_from_source(source.c_str(), host.server->port))
                drippers.push_back(std::make_unique<Dripper>(std::move(*socket)));
        }
        full = eventually([&] {
            return host.server->active->load() == max_link_connections;
        });
        answered = eventually([&] {
            return probe_answers(host, asker);
        });
    });
    if (skipped)
        SKIP_OR_FAIL_BENCH() << *skipped;
    EXPECT_TRUE(full);
    EXPECT_TRUE(answered);
}

TEST(LinkSearchDrip, SearchesEndAtTheirDeadlineAgainstADrippingServer)
{
    struct Case {
        const char* name;
        bool after_handshake;
        bool linked_search;
    };
    const Case cases[] = {
        {"join list, drip inside the handshake", false, false},
        {"join list, drip after the handshake", true, false},
        {"linked computers, drip inside the handshake", false, true},
        {"linked computers, drip after the handshake", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ended = false;
        bool nothing_found = false;
        const auto skipped = in_own_namespace([&] {
            TempFolder temp;
            Computer asker(temp.path / "b", "Beta");
            asker.state->deadlines = short_deadlines;
            std::optional<DrippingServer> server;
            server.emplace(c.after_handshake, 50ms);
            if (server->port() == 0)
                return;
            LinkAddress address;
            address.ip = {127, 0, 0, 1};
            address.port = server->port();
            // The dripper is a known computer, so the linking conversation goes past the key check.
            add_or_update_peer(*asker.state, "Dripper", hex_lower(server->identity().public_key), address.to_string());
            auto search = std::async(std::launch::async, [&] {
                if (c.linked_search)
                    return search_link_computers(*asker.state, *asker.notifier, {}, 47321).size();
                return link_search_candidates(*asker.state, {address}).size();
            });
            // Many times the conversation's limit: a search without one would wait for ever.
            ended = search.wait_for(20s) == std::future_status::ready;
            nothing_found = ended && search.get() == 0;
            if (!ended)
                server.reset(); // its drips end as it goes, which lets the search end too
        });
        if (skipped)
            SKIP_OR_FAIL_BENCH() << *skipped;
        EXPECT_TRUE(ended);
        EXPECT_TRUE(nothing_found);
    }
}
