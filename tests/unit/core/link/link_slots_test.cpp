// Which connection gives its slot to a newcomer when the Link server is full, and how long a joiner that never
// proves the password keeps one.

#include "core/link/link_messages.h"
#include "core/link/link_search.h"
#include "core/link/link_server.h"
#include "support/bench_skip.h"
#include "support/drip_peers.h"
#include "support/link_peers_util.h"
#include "support/wait_limits.h"

#include <memory>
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

// Whether the server has closed the connection, reading past whatever it sent before; waits at most `patience`
// for the close.
bool closed_by_server(LinkSocket& socket, std::chrono::milliseconds patience)
{
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        pollfd fd{socket.descriptor(), POLLIN, 0};
        if (::poll(&fd, 1, 50) == 1) {
            char buffer[512];
            const auto got = ::recv(socket.descriptor(), buffer, sizeof buffer, MSG_DONTWAIT);
            if (got == 0 || (got < 0 && (fd.revents & (POLLHUP | POLLERR))))
                return true;
            if (got > 0)
                continue;
        }
        if (std::chrono::steady_clock::now() >= until)
            return false;
    }
}

// One connection to the host from `source`, taken as far as `how` says and then left silent.
enum class Conversation { Silent, SilentJoiner, KnownComputer };

std::optional<LinkSocket> open_connection(Computer& host, const char* source, Conversation how, const Identity& key)
{
    auto socket = connect_from_source(source, host.server->port);
    if (!socket || how == Conversation::Silent)
        return socket;
    const LinkDeadlines patient{5min, 5min};
    auto session = noise_handshake(std::move(*socket), key.private_key, true, patient);
    if (!session.ok())
        return std::nullopt;
    Hello hello;
    hello.mode = how == Conversation::SilentJoiner ? "join" : "link";
    hello.name = "Stranger";
    if (!send_hello(session.value(), hello).ok() || !read_welcome(session.value()).ok())
        return std::nullopt;
    return std::move(session.value().socket);
}

// A host with a Link that can be joined, serving with the given grace.
void make_joinable(Computer& host)
{
    (void)create_group(*host.state, "Home");
    set_link_password(*host.state, "open-sesame");
}

} // namespace

TEST(LinkServerSlots, ANewcomerTakesTheSlotOfTheLongestUnsettledConnection)
{
    struct Case {
        const char* name;
        // How each of the eight connections goes, oldest first; each comes from an address of its own.
        std::vector<Conversation> held;
        // The one the newcomer's arrival closes.
        std::size_t closed;
    };
    using C = Conversation;
    const Case cases[] = {
        {"all still in their handshake",
            {C::Silent, C::Silent, C::Silent, C::Silent, C::Silent, C::Silent, C::Silent, C::Silent},
            0},
        {"greeted joiners that never prove the password",
            {C::SilentJoiner,
                C::SilentJoiner,
                C::SilentJoiner,
                C::SilentJoiner,
                C::SilentJoiner,
                C::SilentJoiner,
                C::SilentJoiner,
                C::SilentJoiner},
            0},
        {"the oldest is a known computer",
            {C::KnownComputer,
                C::KnownComputer,
                C::Silent,
                C::SilentJoiner,
                C::Silent,
                C::Silent,
                C::Silent,
                C::Silent},
            2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> closed;
        bool all_held = false;
        const auto skipped = in_own_namespace([&] {
            TempFolder temp;
            Computer host(temp.path / "a", "Alpha");
            make_joinable(host);
            // Silent joiners and known computers keep their slots until pushed out.
            host.state->deadlines.password = 5min;
            host.state->deadlines.step = 5min;
            // No grace: every unsettled connection may give way, so only the order decides.
            if (host.serve(0ms) == 0)
                return;
            const Identity known = make_identity();
            add_or_update_peer(*host.state, "Known", hex_lower(known.public_key), "");
            std::vector<LinkSocket> held;
            for (std::size_t i = 0; i < c.held.size(); ++i) {
                const std::string source = "127.0.0." + std::to_string(2 + i);
                const Identity key = c.held[i] == Conversation::KnownComputer ? known : make_identity();
                auto socket = open_connection(host, source.c_str(), c.held[i], key);
                if (!socket)
                    return;
                held.push_back(std::move(*socket));
                // The next one is younger than this one once the server holds this one.
                if (!eventually([&] {
                        return host.server->active->load() == held.size();
                    }))
                    return;
            }
            all_held = true;
            auto newcomer = connect_from_source("127.0.0.20", host.server->port);
            if (!newcomer)
                return;
            // The one that must give way first, then whether any other went too.
            const bool gave_way = closed_by_server(held[c.closed], test::hang_limit);
            for (std::size_t i = 0; i < held.size(); ++i)
                closed.push_back(i == c.closed ? gave_way : closed_by_server(held[i], 0ms));
        });
        if (skipped)
            SKIP_OR_FAIL_BENCH() << *skipped;
        ASSERT_TRUE(all_held);
        ASSERT_EQ(closed.size(), c.held.size());
        for (std::size_t i = 0; i < closed.size(); ++i) {
            SCOPED_TRACE("connection " + std::to_string(i + 1));
            EXPECT_EQ(closed[i], i == c.closed);
        }
    }
}

TEST(LinkServerSlots, EightSilentJoinersLeaveRoomForAProbe)
{
    bool full = false;
    bool answered = false;
    const auto skipped = in_own_namespace([&] {
        TempFolder temp;
        Computer host(temp.path / "a", "Alpha");
        Computer asker(temp.path / "b", "Beta");
        make_joinable(host);
        if (host.serve(200ms) == 0)
            return;
        std::vector<LinkSocket> joiners;
        for (int i = 0; i < 8; ++i) {
            const std::string source = "127.0.0." + std::to_string(2 + i);
            if (auto socket = open_connection(host, source.c_str(), Conversation::SilentJoiner, make_identity()))
                joiners.push_back(std::move(*socket));
        }
        full = eventually([&] {
            return host.server->active->load() == max_link_connections;
        });
        answered = eventually([&] {
            if (link_search_candidates(*asker.state, {host.address()}).size() == 1)
                return true;
            std::this_thread::sleep_for(100ms);
            return false;
        });
    });
    if (skipped)
        SKIP_OR_FAIL_BENCH() << *skipped;
    EXPECT_TRUE(full);
    EXPECT_TRUE(answered);
}

TEST(LinkServerSlots, AJoinerThatNeverProvesThePasswordIsClosedAtThePasswordDeadline)
{
    struct Case {
        const char* name;
        // The password's deadline set for the test; none keeps the program's own.
        std::optional<std::chrono::milliseconds> set;
        std::chrono::milliseconds expected;
    };
    const Case cases[] = {
        {"shortened", 300ms, 300ms},
        {"as the program gives it", std::nullopt, 5s},
    };
    // A busy machine may close a little late; never as late as the program's own 5 s for the shortened deadline, or
    // the conversation's 10 minutes for the program's.
    constexpr auto late = 3s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool closed = false;
        bool freed = false;
        std::chrono::milliseconds waited{0};
        const auto skipped = in_own_namespace([&] {
            TempFolder temp;
            Computer host(temp.path / "a", "Alpha");
            make_joinable(host);
            // The conversation's and every other step's limits are far off: only the password's may end the silence.
            host.state->deadlines.conversation = 10min;
            host.state->deadlines.step = 10min;
            if (c.set)
                host.state->deadlines.password = *c.set;
            if (host.serve() == 0)
                return;
            auto joiner = open_connection(host, "127.0.0.2", Conversation::SilentJoiner, make_identity());
            if (!joiner)
                return;
            // The deadline runs from the first join answer, which the joiner has just read.
            const auto start = std::chrono::steady_clock::now();
            closed = closed_by_server(*joiner, c.expected + late);
            waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            freed = eventually([&] {
                return host.server->active->load() == 0;
            });
        });
        if (skipped)
            SKIP_OR_FAIL_BENCH() << *skipped;
        EXPECT_TRUE(closed) << "still open after " << waited.count() << " ms";
        EXPECT_GE(waited, c.expected - 100ms);
        EXPECT_LT(waited, c.expected + late);
        EXPECT_TRUE(freed);
    }
}

TEST(LinkServerSlots, AKnownComputerHoldsTwoSlotsAtMostWhateverItsAddresses)
{
    std::vector<bool> closed;
    bool all_greeted = false;
    const auto skipped = in_own_namespace([&] {
        TempFolder temp;
        Computer host(temp.path / "a", "Alpha");
        // Only the number of its connections may close one.
        host.state->deadlines.step = 5min;
        if (host.serve() == 0)
            return;
        const Identity known = make_identity();
        add_or_update_peer(*host.state, "Known", hex_lower(known.public_key), "");
        std::vector<LinkSocket> held;
        for (const char* source : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
            auto socket = open_connection(host, source, Conversation::KnownComputer, known);
            if (!socket)
                return;
            held.push_back(std::move(*socket));
        }
        all_greeted = true;
        // The third one's greeting takes the place of the first; the second keeps its slot.
        const bool first_gone = closed_by_server(held[0], test::hang_limit);
        closed = {first_gone, closed_by_server(held[1], 300ms), closed_by_server(held[2], 0ms)};
    });
    if (skipped)
        SKIP_OR_FAIL_BENCH() << *skipped;
    ASSERT_TRUE(all_greeted);
    EXPECT_EQ(closed, (std::vector<bool>{true, false, false}));
}

TEST(LinkServerSlots, AKnownComputerThatStopsAnsweringIsClosedAtTheStepDeadline)
{
    bool closed = false;
    bool freed = false;
    std::chrono::milliseconds waited{0};
    const auto skipped = in_own_namespace([&] {
        TempFolder temp;
        Computer host(temp.path / "a", "Alpha");
        // The conversation's limit is far off: only the step's may end the silence.
        host.state->deadlines.conversation = 10min;
        host.state->deadlines.step = 300ms;
        if (host.serve() == 0)
            return;
        const Identity known = make_identity();
        add_or_update_peer(*host.state, "Known", hex_lower(known.public_key), "");
        auto member = open_connection(host, "127.0.0.2", Conversation::KnownComputer, known);
        if (!member)
            return;
        // It read the Welcome; the host now waits for its records. A busy machine may close a little late, never
        // as late as the program's own step limit of 5 s.
        const auto start = std::chrono::steady_clock::now();
        closed = closed_by_server(*member, 3300ms);
        waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        freed = eventually([&] {
            return host.server->active->load() == 0;
        });
    });
    if (skipped)
        SKIP_OR_FAIL_BENCH() << *skipped;
    EXPECT_TRUE(closed) << "still open after " << waited.count() << " ms";
    EXPECT_LT(waited, 3300ms);
    EXPECT_TRUE(freed);
}
