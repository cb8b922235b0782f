// A stranger with three addresses against the Link server, in a network namespace of the test's own: nine
// connections that trickle their handshake and reconnect as soon as they are dropped, and an answering computer
// on a fourth address that must still be answered each time it asks.

#include "core/link/link_search.h"
#include "core/link/link_server.h"
#include "support/bench_skip.h"
#include "support/drip_peers.h"
#include "support/link_peers_util.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace core;
using namespace linktest;
using namespace std::chrono_literals;

namespace
{

constexpr auto drip_every = 4s;

// A connection the server closes after holding it this long was pushed out, not turned away at the door; one held
// nearly to the handshake's deadline may have reached it instead.
constexpr auto held_before_push = 1s;
const auto held_before_deadline = LinkDeadlines{}.handshake - 1s;

// Holds one connection after another from `source`: a frame header at once, then a byte every four seconds, and a
// new connection (after a short breath) as soon as the server drops the last one. Counts the connections opened and
// those the server pushed out after holding them.
void reconnecting_dripper(const char* source,
    std::uint16_t port,
    const std::atomic<bool>& stop,
    std::atomic<int>& opened,
    std::atomic<int>& pushed_out)
{
    while (!stop.load()) {
        auto socket = connect_from_source(source, port);
        if (!socket) {
            std::this_thread::sleep_for(10ms);
            continue;
        }
        ++opened;
        const auto since = std::chrono::steady_clock::now();
        const int fd = socket->descriptor();
        const std::uint8_t header[] = {0x00, 0x60};
        bool open = ::send(fd, header, sizeof header, MSG_NOSIGNAL) == sizeof header;
        auto next_byte = std::chrono::steady_clock::now() + drip_every;
        while (open && !stop.load()) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 100) == 1) {
                char buffer[256];
                // The server says nothing during the handshake it is waiting for: anything readable is its close.
                if (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) <= 0) {
                    open = false;
                    const auto held = std::chrono::steady_clock::now() - since;
                    if (held >= held_before_push && held < held_before_deadline)
                        ++pushed_out;
                }
            }
            if (open && std::chrono::steady_clock::now() >= next_byte) {
                const std::uint8_t byte = 0x5a;
                open = ::send(fd, &byte, 1, MSG_NOSIGNAL) == 1;
                next_byte += drip_every;
            }
        }
        std::this_thread::sleep_for(10ms);
    }
}

struct ProbeOutcome {
    bool answered = false;
    std::chrono::milliseconds took{0};
};

} // namespace

TEST(LinkServerDripBench, NineReconnectingDrippersFromThreeAddressesLeaveRoomForAnAnsweringComputer)
{
    bool full = false;
    bool refilled = false;
    int connections = 0;
    int pushed = 0;
    std::vector<ProbeOutcome> probes;
    std::optional<std::string> unusable;
    const auto skipped = in_own_namespace([&] {
        TempFolder temp;
        Computer host(temp.path / "a", "Alpha");
        Computer asker(temp.path / "b", "Beta");
        if (host.serve() == 0) {
            unusable = "the Link server did not start";
            return;
        }
        // The answering computer asks from a fourth address: this namespace's own connections to 127.0.0.1 come
        // from 127.0.0.5 (the drippers bind theirs).
        if (std::system("ip route change local 127.0.0.1 dev lo table local proto kernel scope host src 127.0.0.5")
            != 0) {
            unusable = "cannot give loopback connections a source address of their own";
            return;
        }
        std::atomic<bool> stop{false};
        std::atomic<int> opened{0};
        std::atomic<int> pushed_out{0};
        std::vector<std::thread> drippers;
        for (const char* source : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
            for (int i = 0; i < 3; ++i)
                drippers.emplace_back(reconnecting_dripper,
                    source,
                    host.server->port,
                    std::cref(stop),
                    std::ref(opened),
                    std::ref(pushed_out));
        }
        full = eventually([&] {
            return host.server->active->load() >= max_link_connections;
        });
        for (int i = 0; i < 3; ++i) {
            // Past the grace, so the drippers' own handshakes are long enough to be pushed out by one another too.
            std::this_thread::sleep_for(3s);
            const auto start = std::chrono::steady_clock::now();
            ProbeOutcome probe;
            probe.answered = link_search_candidates(*asker.state, {host.address()}).size() == 1;
            probe.took =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            probes.push_back(probe);
        }
        // The drippers pushed out come back and take every slot again.
        refilled = eventually([&] {
            return host.server->active->load() >= max_link_connections;
        });
        stop.store(true);
        for (std::thread& dripper : drippers)
            dripper.join();
        connections = opened.load();
        pushed = pushed_out.load();
    });
    if (skipped)
        SKIP_OR_FAIL_BENCH() << *skipped;
    if (unusable)
        SKIP_OR_FAIL_BENCH() << *unusable;
    EXPECT_TRUE(full) << "the drippers never took every slot";
    EXPECT_GE(pushed, 1) << "the server never pushed out a dripper holding a slot";
    EXPECT_TRUE(refilled) << "the drippers did not come back";
    RecordProperty("dripper_connections", connections);
    RecordProperty("drippers_pushed_out", pushed);
    ASSERT_EQ(probes.size(), 3U);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE("probe " + std::to_string(i + 1));
        RecordProperty("probe_" + std::to_string(i + 1) + "_ms", static_cast<int>(probes[i].took.count()));
        EXPECT_TRUE(probes[i].answered);
        EXPECT_LT(probes[i].took, 5s) << probes[i].took.count() << " ms";
    }
}
