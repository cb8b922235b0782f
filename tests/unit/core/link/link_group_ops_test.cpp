#include "core/common/unix_time.h"
#include "core/link/link_group_ops.h"
#include "support/link_peers_util.h"

#include <gtest/gtest.h>

using namespace core;
using namespace linktest;

namespace
{

std::string key_of(int n)
{
    std::string digits = std::to_string(n);
    return std::string(64 - digits.size(), 'b') + digits;
}

} // namespace

TEST(LinkGroupOps, CreateGroupChecksItsName)
{
    TempFolder temp;
    Computer c(temp.path, "Alpha");
    EXPECT_EQ(create_group(*c.state, "  \t "), std::optional<std::string>("Give the Link a name first."));
    EXPECT_FALSE(create_group(*c.state, std::string(100, 'n')));
    EXPECT_EQ(group_snapshot(*c.state).group->name, std::string(64, 'n'));
    EXPECT_EQ(group_snapshot(*c.state).group->id.size(), 32u);
    EXPECT_EQ(create_group(*c.state, "Again"), std::optional<std::string>("This computer is already in a Link."));
    EXPECT_EQ(read_group_state_json(temp.path / "group.json"), group_snapshot(*c.state));
}

TEST(LinkGroupOps, JoinRequestsAreCappedAndRefreshed)
{
    TempFolder temp;
    Computer c(temp.path, "Alpha");
    EXPECT_FALSE(add_join_request(*c.state, key_of(0), "X", "127.0.0.1:47321")); // no group yet
    ASSERT_FALSE(create_group(*c.state, "Home"));
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(add_join_request(*c.state, key_of(i), "N", ""));
    ASSERT_TRUE(group_edit_with_time(*c.state, key_of(63)));
    ASSERT_TRUE(add_join_request(*c.state, key_of(63), "N", ""));
    EXPECT_TRUE(add_join_request(*c.state, key_of(0), "Renamed", "10.0.0.9:47321"));
    EXPECT_FALSE(add_join_request(*c.state, key_of(64), "New", ""));
    EXPECT_FALSE(add_join_request(*c.state, key_of(1), " \x01 ", ""));
    const State s = group_snapshot(*c.state);
    ASSERT_EQ(s.pending.size(), 64u);
    EXPECT_EQ(s.pending[0].name, "Renamed");
    EXPECT_EQ(s.pending[0].address, "10.0.0.9:47321");
    EXPECT_TRUE(s.denied.empty());
}

TEST(LinkGroupOps, DenialsKeepTheNewest64)
{
    TempFolder temp;
    Computer c(temp.path, "Alpha");
    ASSERT_FALSE(create_group(*c.state, "Home"));
    EXPECT_FALSE(group_edit_with_time(*c.state, key_of(1)));
    for (int i = 0; i < 65; ++i) {
        ASSERT_TRUE(add_join_request(*c.state, key_of(i), "N", ""));
        ASSERT_TRUE(group_edit_with_time(*c.state, key_of(i)));
    }
    const State s = group_snapshot(*c.state);
    ASSERT_EQ(s.denied.size(), 64u);
    EXPECT_EQ(s.denied.front().public_key, key_of(1));
}

TEST(LinkGroupOps, ApprovalAndRemovalTimesStepPastEachOther)
{
    TempFolder temp;
    Computer c(temp.path, "Alpha");
    ASSERT_FALSE(create_group(*c.state, "Home"));
    const std::uint64_t future = unix_now_secs() + 1000;
    c.state->group.run([&](State& s) {
        s.group->removed.push_back(Removed{key_of(1), future});
        s.group->members.push_back(Member{key_of(2), "Two", future});
    });
    ASSERT_TRUE(add_join_request(*c.state, key_of(1), "One", "127.0.0.1:47321"));
    EXPECT_EQ(take_join_request(*c.state, key_of(1)).name, "One");
    State s = group_snapshot(*c.state);
    EXPECT_TRUE(is_group_member(s, key_of(1)));
    EXPECT_EQ(s.group->members.back().at, future + 1);
    EXPECT_TRUE(find_peer(*c.state, key_of(1)).has_value());

    EXPECT_TRUE(remove_member(*c.state, key_of(2)));
    s = group_snapshot(*c.state);
    EXPECT_EQ(s.group->removed.front(), (Removed{key_of(2), future + 1}));
    // Not a member: answered no, still recorded and taken out of the peer book.
    add_or_update_peer(*c.state, "Three", key_of(3), "");
    EXPECT_FALSE(remove_member(*c.state, key_of(3)));
    EXPECT_FALSE(find_peer(*c.state, key_of(3)).has_value());
    EXPECT_EQ(group_snapshot(*c.state).group->removed.size(), 2u);
}

TEST(LinkGroupOps, ApprovalAtTheMemberCapAddsNoMemberButAPeer)
{
    TempFolder temp;
    Computer c(temp.path, "Alpha");
    ASSERT_FALSE(create_group(*c.state, "Home"));
    c.state->group.run([&](State& s) {
        for (int i = 0; i < 64; ++i)
            s.group->members.push_back(Member{key_of(100 + i), "M", 1});
    });
    ASSERT_TRUE(add_join_request(*c.state, key_of(1), "One", ""));
    EXPECT_EQ(take_join_request(*c.state, key_of(1)).outcome, JoinApproval::Outcome::Approved);
    const State s = group_snapshot(*c.state);
    EXPECT_TRUE(s.pending.empty());
    EXPECT_FALSE(is_group_member(s, key_of(1)));
    EXPECT_TRUE(find_peer(*c.state, key_of(1)).has_value());
}

TEST(LinkGroupOps, ApprovalWithAFullPeerBookKeepsTheRequestUntilThereIsRoom)
{
    TempFolder temp;
    Computer c(temp.path, "Alpha");
    ASSERT_FALSE(create_group(*c.state, "Home"));
    for (int i = 0; i < 64; ++i)
        add_or_update_peer(*c.state, "Gone", key_of(100 + i), "");
    ASSERT_TRUE(add_join_request(*c.state, key_of(2), "Before", ""));
    ASSERT_TRUE(add_join_request(*c.state, key_of(1), "One", "10.0.0.5:47321"));
    ASSERT_TRUE(add_join_request(*c.state, key_of(3), "After", ""));
    const State before = group_snapshot(*c.state);

    const JoinApproval refused = take_join_request(*c.state, key_of(1));
    EXPECT_EQ(refused.outcome, JoinApproval::Outcome::PeerBookFull);
    EXPECT_EQ(refused.name, "One");
    // Nothing changed, in memory or on disk: the request waits in its place and the computer is nobody yet.
    EXPECT_EQ(group_snapshot(*c.state), before);
    EXPECT_EQ(read_group_state_json(temp.path / "group.json"), before);
    EXPECT_FALSE(find_peer(*c.state, key_of(1)));
    EXPECT_EQ(list_peers(*c.state).size(), 64u);

    // A computer already in the peer book takes no new place, so a full book does not stop its approval.
    ASSERT_TRUE(add_join_request(*c.state, key_of(100), "Back", ""));
    EXPECT_EQ(take_join_request(*c.state, key_of(100)).outcome, JoinApproval::Outcome::Approved);

    // With room made, the same approval goes through.
    remove_peer(*c.state, key_of(163));
    const JoinApproval approved = take_join_request(*c.state, key_of(1));
    EXPECT_EQ(approved.outcome, JoinApproval::Outcome::Approved);
    EXPECT_EQ(approved.name, "One");
    const State after = group_snapshot(*c.state);
    EXPECT_TRUE(is_group_member(after, key_of(1)));
    ASSERT_EQ(after.pending.size(), 2u);
    EXPECT_EQ(after.pending[0].public_key, key_of(2));
    EXPECT_EQ(after.pending[1].public_key, key_of(3));
    ASSERT_TRUE(find_peer(*c.state, key_of(1)));
    EXPECT_EQ(find_peer(*c.state, key_of(1))->address, "10.0.0.5:47321");

    EXPECT_EQ(take_join_request(*c.state, key_of(9)).outcome, JoinApproval::Outcome::NoRequest);
}

TEST(LinkGroupOps, LeavingKeepsDenialsAndForgetsMembers)
{
    TempFolder temp;
    Computer c(temp.path, "Alpha");
    ASSERT_FALSE(create_group(*c.state, "Home"));
    ASSERT_TRUE(add_join_request(*c.state, key_of(1), "One", ""));
    ASSERT_EQ(take_join_request(*c.state, key_of(1)).outcome, JoinApproval::Outcome::Approved);
    ASSERT_TRUE(add_join_request(*c.state, key_of(2), "Two", ""));
    ASSERT_TRUE(group_edit_with_time(*c.state, key_of(2)));
    leave_link(*c.state);
    const State s = group_snapshot(*c.state);
    EXPECT_FALSE(s.group);
    EXPECT_EQ(s.denied.size(), 1u);
    EXPECT_FALSE(find_peer(*c.state, key_of(1)));
    EXPECT_FALSE(create_group(*c.state, "Next"));
}
