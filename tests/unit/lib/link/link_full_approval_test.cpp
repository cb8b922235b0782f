// An admin approves a computer into a Link with room, a full one, and a full one on a computer that knows as many
// computers as it can: what each computer then says must be what its stores hold, and a request that could not be
// taken in waits for the admin to make room.

#include "core/link/link_group_ops.h"
#include "core/link/link_join.h"
#include "core/link/link_search.h"
#include "core/link/peer_book.h"
#include "lib/link/link_jobs.h"
#include "support/link_peers_util.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace core;
using namespace linktest;

namespace
{

std::string ghost_key(std::size_t i)
{
    const std::string digits = std::to_string(i);
    return std::string(64 - digits.size(), 'c') + digits;
}

} // namespace

TEST(LinkFullApproval, WhatBothComputersSayIsWhatTheyHold)
{
    struct Case {
        const char* name;
        std::size_t members_held;
        std::size_t peers_held;
        std::string host_words;
        JoinStatus::Kind joiner_status;
        // "none" when the joiner's page says nothing.
        std::string joiner_words;
        // What the stores hold afterwards.
        bool member_on_host;
        bool known_on_host;
        bool joiner_has_group;
        bool host_known_on_joiner;
        // The request is still listed on the host, and the joiner still waits for it.
        bool request_waits;
    };
    const Case cases[] = {
        {"a Link with room",
            1,
            1,
            "Beta was approved. It joins the Link the next time it checks (within a minute), and the "
            "other computers learn about it as they update.",
            JoinStatus::Kind::Approved,
            "Approved. This computer joined the Link through Alpha.",
            true,
            true,
            true,
            true,
            false},
        {"a full Link",
            max_group_members,
            1,
            "Beta was approved and links with this computer, but this computer's Link is full (64 "
            "computers), so Beta is not listed among its computers. Remove computers that are gone on "
            "the Link page.",
            JoinStatus::Kind::Approved,
            "Approved. This computer links with Alpha, but that computer's Link is full (64 computers), so this "
            "computer is not listed among its computers and links with Alpha only.",
            false,
            true,
            false,
            true,
            false},
        {"a full Link on a computer that knows 64 computers",
            max_group_members,
            max_peers,
            "This computer already knows 64 computers, so Beta cannot be added yet. Remove computers that are "
            "gone on the Link page, then approve Beta again: its request waits here.",
            JoinStatus::Kind::Waiting,
            "none",
            false,
            false,
            false,
            false,
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        Computer host(temp.path / "a", "Alpha");
        Computer joiner(temp.path / "b", "Beta");
        ASSERT_FALSE(create_group(*host.state, "Home").has_value());
        set_link_password(*host.state, std::string("open sesame"));
        host.state->group.run([&](State& held) {
            for (std::size_t i = 0; i < c.members_held; ++i)
                held.group->members.push_back({ghost_key(i), "ghost-" + std::to_string(i + 1), 1});
        });
        for (std::size_t i = 0; i < c.peers_held; ++i)
            add_or_update_peer(*host.state, "ghost-" + std::to_string(i + 1), ghost_key(i), "");
        ASSERT_NE(host.serve(), 0);
        const auto asked = join_link(*joiner.state, 47321, *joiner.notifier, host.address(), "open sesame");
        ASSERT_TRUE(asked.ok()) << link_error_debug(asked.error());

        // The host's admin approves on the Link page.
        const auto approval = take_join_request(*host.state, joiner.key());
        ASSERT_EQ(approval.name, "Beta");
        EXPECT_EQ(lib::approval_message(*host.state, joiner.key(), approval).value_or(QString()).toStdString(),
            c.host_words);
        const State on_host = group_snapshot(*host.state);
        EXPECT_EQ(is_group_member(on_host, joiner.key()), c.member_on_host);
        EXPECT_EQ(find_peer(*host.state, joiner.key()).has_value(), c.known_on_host);
        EXPECT_EQ(on_host.pending.size(), c.request_waits ? 1u : 0u);

        // The joiner checks, as it does every minute, and says what came of it.
        const auto status = check_join_status(*joiner.state, *joiner.notifier, {}, 47321);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->kind, c.joiner_status) << status->text;
        const auto words = lib::join_status_message(status);
        EXPECT_EQ(words ? words->toStdString() : std::string("none"), c.joiner_words);
        const State on_joiner = group_snapshot(*joiner.state);
        EXPECT_EQ(on_joiner.joining.has_value(), c.request_waits);
        EXPECT_EQ(on_joiner.group.has_value(), c.joiner_has_group);
        if (on_joiner.group) {
            EXPECT_EQ(on_joiner.group->id, on_host.group->id);
            EXPECT_TRUE(is_group_member(on_joiner, host.key()));
        }
        EXPECT_EQ(find_peer(*joiner.state, host.key()).has_value(), c.host_known_on_joiner);
        // A computer left out of a full Link knows only the host, not the members that would not know it.
        if (!c.joiner_has_group) {
            EXPECT_LE(list_peers(*joiner.state).size(), 1u);
        }
        // Nothing told about other computers left out: the joiner added none.
        EXPECT_TRUE(joiner.recorder.seen().empty()) << joiner.recorder.seen().front();

        // A computer that links does link: the host answers it as a known computer, and nothing changes its place.
        if (c.host_known_on_joiner) {
            EXPECT_EQ(search_link_computers(*joiner.state, *joiner.notifier, {}, 47321),
                std::vector<std::string>{"Alpha"});
            EXPECT_EQ(group_snapshot(*joiner.state).group.has_value(), c.joiner_has_group);
            EXPECT_EQ(is_group_member(group_snapshot(*host.state), joiner.key()), c.member_on_host);
        }
    }
}

TEST(LinkFullApproval, AWaitingRequestIsTakenInOnceThereIsRoom)
{
    TempFolder temp;
    // A computer's name carries its machine's tag in brackets, as the program names computers.
    Computer host(temp.path / "a", "Alpha (4c1d9e)");
    Computer joiner(temp.path / "b", "Beta");
    ASSERT_FALSE(create_group(*host.state, "Home"));
    set_link_password(*host.state, std::string("open sesame"));
    host.state->group.run([&](State& held) {
        for (std::size_t i = 0; i < max_group_members; ++i)
            held.group->members.push_back({ghost_key(i), "ghost-" + std::to_string(i + 1), 1});
    });
    for (std::size_t i = 0; i < max_peers; ++i)
        add_or_update_peer(*host.state, "ghost-" + std::to_string(i + 1), ghost_key(i), "");
    ASSERT_NE(host.serve(), 0);
    ASSERT_TRUE(join_link(*joiner.state, 47321, *joiner.notifier, host.address(), "open sesame").ok());

    // Approving a full peer book twice changes nothing, and the joiner keeps waiting each time it asks.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(take_join_request(*host.state, joiner.key()).outcome, JoinApproval::Outcome::PeerBookFull);
        const auto status = check_join_status(*joiner.state, *joiner.notifier, {}, 47321);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->kind, JoinStatus::Kind::Waiting) << status->text;
        EXPECT_TRUE(group_snapshot(*joiner.state).joining.has_value());
    }

    // The admin drops a computer that is gone from the peer book and approves again: the joiner links, though the
    // Link itself is still full, and both computers say so.
    remove_peer(*host.state, ghost_key(0));
    const auto approval = take_join_request(*host.state, joiner.key());
    ASSERT_EQ(approval.outcome, JoinApproval::Outcome::Approved);
    EXPECT_EQ(lib::approval_message(*host.state, joiner.key(), approval).value_or(QString()).toStdString(),
        "Beta was approved and links with this computer, but this computer's Link is full (64 computers), so Beta "
        "is not listed among its computers. Remove computers that are gone on the Link page.");
    const auto status = check_join_status(*joiner.state, *joiner.notifier, {}, 47321);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->kind, JoinStatus::Kind::Approved) << status->text;
    EXPECT_EQ(lib::join_status_message(status).value_or(QString()).toStdString(),
        "Approved. This computer links with Alpha (4c1d9e), but that computer's Link is full (64 computers), so "
        "this computer is not listed among its computers and links with Alpha (4c1d9e) only.");
    EXPECT_TRUE(find_peer(*joiner.state, host.key()));
    EXPECT_FALSE(group_snapshot(*joiner.state).joining.has_value());
}
