// A member of the Link that turned hostile, in a network namespace of the test's own: its key is a known computer's,
// and from three addresses it holds nine connections that finish the handshake, greet, read the Welcome and then
// stay silent, connecting again as soon as one is cut. An answering computer on a fourth address must still be
// answered each time it asks, and quickly.

#include "core/link/link_messages.h"
#include "core/link/link_search.h"
#include "core/link/link_server.h"
#include "support/bench_skip.h"
#include "support/drip_peers.h"
#include "support/link_peers_util.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <iostream>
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

constexpr int probes_asked = 14;

/// What the member's connections did, counted across all of them.
struct MemberCounts {
    std::atomic<int> opened{0};
    std::atomic<int> greeted{0};
    std::atomic<int> cut{0};
    /// Greeted connections open at once now, and the most seen.
    std::atomic<int> silent_now{0};
    std::atomic<int> silent_most{0};
};

// Holds one connection after another from `source` with the member's key: the handshake, a greeting asking to link,
// the Welcome read, then silence until the server cuts it, and a new connection (after a short breath) at once.
void silent_member(const char* source,
    std::uint16_t port,
    const Identity& key,
    const std::atomic<bool>& stop,
    MemberCounts& counts)
{
    while (!stop.load()) {
        auto socket = connect_from_source(source, port);
        if (!socket) {
            std::this_thread::sleep_for(10ms);
            continue;
        }
        ++counts.opened;
        // Its own limits are generous: only the server's may end the silence.
        const LinkDeadlines patient{5min, 5min};
        auto session = noise_handshake(std::move(*socket), key.private_key, true, patient);
        Hello hello;
        hello.mode = "link";
        hello.name = "Member";
        hello.roster = true;
        if (!session.ok() || !send_hello(session.value(), hello).ok() || !read_welcome(session.value()).ok()) {
            ++counts.cut;
            std::this_thread::sleep_for(10ms);
            continue;
        }
        ++counts.greeted;
        const int now = ++counts.silent_now;
        int most = counts.silent_most.load();
        while (now > most && !counts.silent_most.compare_exchange_weak(most, now)) { }
        const int fd = session.value().socket.descriptor();
        bool open = true;
        while (open && !stop.load()) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 100) == 1) {
                char buffer[512];
                // The member says nothing more, so the server only waits: anything readable ends in its close.
                const auto got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
                open = got > 0 || (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
            }
        }
        --counts.silent_now;
        if (!open)
            ++counts.cut;
        std::this_thread::sleep_for(10ms);
    }
}

struct AnsweringProbe {
    bool answered = false;
    std::chrono::milliseconds took{0};
};

} // namespace

TEST(LinkServerSilentMemberBench, ASilentMemberFromThreeAddressesLeavesRoomForAnAnsweringComputer)
{
    std::vector<AnsweringProbe> probes;
    int most_slots = 0;
    int opened = 0, greeted = 0, cut = 0, silent_most = 0;
    std::optional<std::string> unusable;
    const auto skipped = in_own_namespace([&] {
        TempFolder temp;
        Computer host(temp.path / "a", "Alpha");
        Computer asker(temp.path / "b", "Beta");
        const Identity member = make_identity();
        add_or_update_peer(*host.state, "Member", hex_lower(member.public_key), "");
        if (host.serve() == 0) {
            unusable = "the Link server did not start";
            return;
        }
        // The answering computer asks from a fourth address: this namespace's own connections to 127.0.0.1 come
        // from 127.0.0.5 (the member binds its own).
        if (std::system("ip route change local 127.0.0.1 dev lo table local proto kernel scope host src 127.0.0.5")
            != 0) {
            unusable = "cannot give loopback connections a source address of their own";
            return;
        }
        std::atomic<bool> stop{false};
        MemberCounts counts;
        std::vector<std::thread> connections;
        for (const char* source : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
            for (int i = 0; i < 3; ++i)
                connections.emplace_back(silent_member,
                    source,
                    host.server->port,
                    std::cref(member),
                    std::cref(stop),
                    std::ref(counts));
        }
        // Long enough for the member to take what it can and be cut and come back.
        const auto settle_until = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < settle_until) {
            most_slots = std::max(most_slots, static_cast<int>(host.server->active->load()));
            std::this_thread::sleep_for(20ms);
        }
        for (int i = 0; i < probes_asked; ++i) {
            const auto start = std::chrono::steady_clock::now();
            AnsweringProbe probe;
            probe.answered = link_search_candidates(*asker.state, {host.address()}).size() == 1;
            probe.took =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            probes.push_back(probe);
            std::this_thread::sleep_for(1s);
        }
        stop.store(true);
        for (std::thread& connection : connections)
            connection.join();
        opened = counts.opened.load();
        greeted = counts.greeted.load();
        cut = counts.cut.load();
        silent_most = counts.silent_most.load();
    });
    if (skipped)
        SKIP_OR_FAIL_BENCH() << *skipped;
    if (unusable)
        SKIP_OR_FAIL_BENCH() << *unusable;

    int answered = 0;
    std::chrono::milliseconds slowest{0};
    std::string times;
    for (const AnsweringProbe& probe : probes) {
        answered += probe.answered ? 1 : 0;
        slowest = std::max(slowest, probe.took);
        times += " " + std::to_string(probe.took.count());
    }
    std::cout << "[ bench    ] probes answered " << answered << " of " << probes.size() << ", slowest "
              << slowest.count() << " ms [" << times << " ms]; member connections opened " << opened << ", greeted "
              << greeted << ", cut " << cut << ", silent at once at most " << silent_most << "; slots held at most "
              << most_slots << std::endl;
    RecordProperty("probes_answered", answered);
    RecordProperty("slowest_probe_ms", static_cast<int>(slowest.count()));
    RecordProperty("member_connections", opened);
    RecordProperty("member_silent_at_once", silent_most);

    // The member really did take slots, greet and stay silent.
    EXPECT_GE(greeted, static_cast<int>(max_link_connections));
    EXPECT_GE(most_slots, 2);
    ASSERT_EQ(probes.size(), static_cast<std::size_t>(probes_asked));
    for (std::size_t i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE("probe " + std::to_string(i + 1));
        EXPECT_TRUE(probes[i].answered);
        // Well under the member's step limit of 5 s, at which a held slot would come free.
        EXPECT_LT(probes[i].took, 4s) << probes[i].took.count() << " ms";
    }
}
