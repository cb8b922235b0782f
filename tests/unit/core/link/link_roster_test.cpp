#include "core/link/link_records.h"
#include "core/link/link_roster.h"
#include "core/link/link_session.h"
#include "support/link_peers_util.h"

#include <algorithm>
#include <future>

#include <gtest/gtest.h>

using namespace core;
using namespace linktest;

namespace
{

std::string roster_key_of(int n)
{
    std::string digits = std::to_string(n);
    return std::string(64 - digits.size(), 'a') + digits;
}

const std::string mine = roster_key_of(999999);
const std::string group_id = "0123456789abcdef0123456789abcdef";

State group_state(std::uint64_t since = 5000)
{
    State state;
    state.group = Group{group_id, "Home", since, {}, {}};
    return state;
}

Roster roster_of(std::vector<Member> members, std::vector<Removed> removed = {})
{
    return Roster{group_id, "Home", std::move(members), std::move(removed)};
}

} // namespace

TEST(LinkRoster, MergeDecidesEachKeyByTime)
{
    struct Case {
        const char* name;
        std::vector<Member> held_members;
        std::vector<Removed> held_removed;
        Roster roster;
        std::vector<Member> members;
        std::vector<Removed> removed;
    };
    const std::string k = roster_key_of(1);
    const Case cases[] = {
        {"removal wins a tie", {{k, "Old", 1000}}, {}, roster_of({}, {{k, 1000}}), {}, {{k, 1000}}},
        {"later membership erases the removal",
            {},
            {{k, 1000}},
            roster_of({{k, "Back", 1001}}),
            {{k, "Back", 1001}},
            {}},
        {"older membership keeps the held name",
            {{k, "Held", 2000}},
            {},
            roster_of({{k, "Older", 1999}}),
            {{k, "Held", 2000}},
            {}},
        {"later removal time stays", {}, {{k, 3000}}, roster_of({}, {{k, 2000}}), {}, {{k, 3000}}},
        {"upper-case key is skipped", {}, {}, roster_of({{std::string(63, 'a') + "A", "X", 1}}), {}, {}},
        {"blank name is skipped", {}, {}, roster_of({{k, " \t ", 1}}), {}, {}},
        {"own key is never a member", {}, {}, roster_of({{mine, "Me", 1}}), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State state = group_state();
        state.group->members = c.held_members;
        state.group->removed = c.held_removed;
        const auto result = merge_roster_into_group(state, mine, c.roster, false, 9000);
        EXPECT_FALSE(result.removed_me);
        EXPECT_EQ(state.group->members, c.members);
        EXPECT_EQ(state.group->removed, c.removed);
    }
}

TEST(LinkRoster, RosterOfAnotherLinkOrBadIdChangesNothing)
{
    for (const char* id : {"0123456789abcdef0123456789abcdef0", "0123-4567", "", "ffffffffffffffffffffffffffffffff"}) {
        SCOPED_TRACE(id);
        State state = group_state();
        const State before = state;
        const auto result =
            merge_roster_into_group(state, mine, Roster{id, "Home", {{roster_key_of(1), "A", 1}}, {}}, true, 1);
        EXPECT_FALSE(result.group_changed);
        EXPECT_EQ(state, before);
    }
}

TEST(LinkRoster, CapsMembersAndRemovedEntries)
{
    State state = group_state();
    std::vector<Member> many;
    for (int i = 0; i < 100; ++i)
        many.push_back({roster_key_of(i), "M" + std::to_string(i), 1});
    std::vector<Removed> removed;
    for (int i = 0; i < 130; ++i)
        removed.push_back({roster_key_of(1000 + i), static_cast<std::uint64_t>(i % 3)});
    (void)merge_roster_into_group(state, mine, roster_of(many), false, 1);
    ASSERT_EQ(state.group->members.size(), 64u);
    EXPECT_EQ(state.group->members.back().public_key, roster_key_of(63));
    (void)merge_roster_into_group(state, mine, roster_of({}, removed), false, 1);
    ASSERT_EQ(state.group->removed.size(), 128u);
    EXPECT_EQ(state.group->removed.front().at, 2u);
    EXPECT_EQ(state.group->removed.front().public_key, roster_key_of(1002)); // equal times keep their order
}

TEST(LinkRoster, RemovalOfThisComputerCountsFrom120SecondsBeforeItJoined)
{
    struct Case {
        const char* name;
        std::uint64_t at;
        bool removed_me;
    };
    const Case cases[] = {{"121 s before", 5000 - 121, false}, {"exactly 120 s before", 5000 - 120, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State state = group_state(5000);
        state.pending.push_back(Request{roster_key_of(7), "Waiting", "", 1});
        state.joining = Joining{roster_key_of(8), "H", "127.0.0.1:47321", "Other", 1};
        const auto result = merge_roster_into_group(state, mine, roster_of({}, {{mine, c.at}}), false, 1);
        EXPECT_EQ(result.removed_me, c.removed_me);
        EXPECT_EQ(state.group.has_value(), !c.removed_me);
        EXPECT_EQ(state.pending.empty(), c.removed_me);
        EXPECT_TRUE(state.joining.has_value());
    }
}

TEST(LinkRoster, WireTextReadsBackAndRejectsMalformedLists)
{
    const Roster roster{group_id, "Home \"1\"", {{roster_key_of(1), "A", 7}}, {{roster_key_of(2), 9}}};
    EXPECT_EQ(roster_from_json(roster_to_json(roster)), roster);
    EXPECT_EQ(roster_to_json(Roster{}), R"({"id":"","name":"","members":[],"removed":[]})");
    EXPECT_EQ(roster_from_json("[\"" + group_id + "\",\"Home\"]"), (Roster{group_id, "Home", {}, {}}));
    for (const char* bad : {R"(["a","b",[],[],1])",
             R"({"id":"a","name":"b","members":[],"members":[]})",
             R"({"id":"a","name":null})",
             R"({"id":"a","name":"b","members":[{"public":"k","name":"n","at":-1}]})",
             R"({"id":"a","name":"b","members":[{"public":"k","name":"n","at":1.5}]})",
             R"({"id":"a","name":"b"} x)"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(roster_from_json(bad).has_value());
    }
}

TEST(LinkRoster, OversizedListsAreRefusedOnBothSides)
{
    auto pair = session_pair();
    ASSERT_TRUE(pair);
    Roster huge{group_id, "Home", {}, {}};
    for (int i = 0; i < 1000; ++i)
        huge.members.push_back({roster_key_of(i), "Member", 1});
    auto sent = send_roster(pair->initiator, huge);
    ASSERT_FALSE(sent.ok());
    EXPECT_EQ(sent.error(), LinkError::protocol("list is too large"));

    // A hostile sender streams a list past the limit anyway; the receiver stops at the byte cap before reading it.
    std::string text = "{\"id\":\"" + group_id + "\",\"name\":\"x\",\"members\":[";
    for (int i = 0; i < 1000; ++i)
        text += (i ? ",[\"" : "[\"") + roster_key_of(i) + "\",\"n\"]";
    text += "]}";
    auto receiver = std::async(std::launch::async, [&] {
        return receive_roster(pair->responder);
    });
    (void)send_chunks(pair->initiator, bytes_of(text));
    auto received = receiver.get();
    ASSERT_FALSE(received.ok());
    EXPECT_EQ(received.error(), LinkError::protocol("message is too large"));
}

TEST(LinkRecords, ConfigOverOneMebibyteIsNotSent)
{
    auto pair = session_pair();
    ASSERT_TRUE(pair);
    Config config;
    // Enough networks and devices to pass 1 MiB of JSON.
    for (int n = 0; n < 40 && config_to_json(config).size() <= config_limit; ++n) {
        auto& network = config.networks["aa:bb:cc:dd:" + std::to_string(10 + n) + ":00"];
        for (int d = 0; d < 400; ++d) {
            DeviceRecord record;
            record.name = std::string(60, 'n');
            record.by = std::string(60, 'b');
            network.devices["aa:bb:cc:" + std::to_string(10 + n) + ":" + std::to_string(1000 + d)] = record;
        }
    }
    ASSERT_GT(config_to_json(config).size(), config_limit);
    auto sent = send_config(pair->initiator, config);
    ASSERT_FALSE(sent.ok());
    EXPECT_EQ(sent.error(), LinkError::protocol("configuration is too large to link"));

    auto receiver = std::async(std::launch::async, [&] {
        return receive_config(pair->responder);
    });
    const std::string not_utf8 = "{\"version\":1,\"networks\":{\"\xff\":{}}}";
    ASSERT_TRUE(send_chunks(pair->initiator, bytes_of(not_utf8)).ok());
    auto received = receiver.get();
    ASSERT_FALSE(received.ok());
    EXPECT_EQ(received.error(), LinkError::protocol("unreadable configuration"));
}

TEST(LinkRoster, OnlyAMemberOrTheApprovingHostBringsNewMembers)
{
    const std::string member = roster_key_of(1);
    const std::string outsider = roster_key_of(2);
    const std::string newcomer = roster_key_of(3);
    struct Case {
        const char* name;
        bool has_group;
        std::string sender;
        bool may_create;
        bool newcomer_added;
    };
    const Case cases[] = {
        {"a member's roster", true, member, false, true},
        {"a known computer outside the Link", true, outsider, false, false},
        {"the approving host's roster makes the group", false, outsider, true, true},
        {"no group and no permission to make one", false, member, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        Computer computer(temp.path / "a", "Alpha");
        if (c.has_group) {
            computer.state->group.run([&](State& held) {
                held = group_state();
                held.group->members.push_back({member, "Member", 10});
            });
        }
        add_or_update_peer(*computer.state, "Member", member, "");
        add_or_update_peer(*computer.state, "Outsider", outsider, "");
        const Roster roster = roster_of({{member, "Member renamed", 20}, {newcomer, "Newcomer", 20}});
        (void)apply_roster(*computer.state, roster, c.sender, c.may_create, *computer.notifier);

        const State after = group_snapshot(*computer.state);
        const bool in_group =
            after.group && std::any_of(after.group->members.begin(), after.group->members.end(), [&](const Member& m) {
                return m.public_key == newcomer;
            });
        EXPECT_EQ(in_group, c.newcomer_added);
        EXPECT_EQ(find_peer(*computer.state, newcomer).has_value(), c.newcomer_added);
        if (c.has_group) {
            // A member already known is refreshed whoever sends the roster.
            EXPECT_EQ(after.group->members.front().name, "Member renamed");
        }
        EXPECT_TRUE(computer.recorder.seen().empty());
    }
}

TEST(LinkRoster, AFullLinkSaysWhoWasLeftOut)
{
    const std::string member = roster_key_of(1);
    // One member's roster of 300 made-up computers, as a flood would send it.
    std::vector<Member> flood{{member, "Member", 10}};
    for (int i = 0; i < 300; ++i)
        flood.push_back({roster_key_of(1000 + i), "Made up " + std::to_string(i), 20});
    struct Case {
        const char* name;
        std::size_t members_held;
        std::size_t peers_held;
        std::vector<Member> roster;
        std::string notice;
    };
    const Case cases[] = {
        {"the group is full",
            max_group_members,
            1,
            {{member, "Member", 10}, {roster_key_of(5), "Late", 20}},
            "This computer's Link is full (64 computers), so Late was not added. Remove computers that are gone on "
            "the Link page."},
        {"the peer book is full",
            1,
            max_peers,
            {{member, "Member", 10}, {roster_key_of(5), "Late", 20}},
            "This computer's Link is full (64 computers), so Late was not added. Remove computers that are gone on "
            "the Link page."},
        {"a flood fills what is left",
            10,
            10,
            flood,
            "This computer's Link is full (64 computers), so 9 computers were not added. Remove computers that are "
            "gone on the Link page."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        Computer computer(temp.path / "a", "Alpha");
        std::vector<Member> held{{member, "Member", 10}};
        for (std::size_t i = 1; i < c.members_held; ++i)
            held.push_back({roster_key_of(static_cast<int>(100 + i)), "Real " + std::to_string(i), 10});
        computer.state->group.run([&](State& state) {
            state = group_state();
            state.group->members = held;
        });
        for (std::size_t i = 0; i < c.peers_held; ++i)
            add_or_update_peer(*computer.state,
                held.size() > i ? held[i].name : "Peer " + std::to_string(i),
                held.size() > i ? held[i].public_key : roster_key_of(static_cast<int>(500 + i)),
                "");
        (void)apply_roster(*computer.state, roster_of(c.roster), member, false, *computer.notifier);

        const State after = group_snapshot(*computer.state);
        ASSERT_TRUE(after.group);
        EXPECT_LE(after.group->members.size(), max_group_members);
        // Every computer that was a member stays one.
        for (const Member& m : held)
            EXPECT_NE(std::find(after.group->members.begin(), after.group->members.end(), m),
                after.group->members.end())
                << m.name;
        EXPECT_EQ(computer.recorder.seen(), std::vector<std::string>{c.notice});
    }
}
