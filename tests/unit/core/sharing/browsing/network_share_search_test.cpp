#include "core/sharing/browsing/network_share_search.h"

#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using core::ComputerEntry;
using core::ComputerShares;

std::vector<std::string> names(const std::vector<ComputerEntry>& rows)
{
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.push_back(row.name);
    return out;
}

ComputerShares sharing(const std::string& name, const std::string& address, std::vector<std::string> shares)
{
    ComputerShares computer{name, address, {}, {}};
    for (auto& share : shares)
        computer.shares.push_back({std::move(share), "", ""});
    return computer;
}

TEST(ShareComputerRows, OrderAndWhoIsListed)
{
    struct Case {
        const char* name;
        std::vector<core::LocalShare> own;
        std::vector<ComputerShares> others;
        std::map<std::string, std::string> kinds;
        std::vector<std::string> expected;
    };
    const ComputerShares locked{"Den", "10.0.0.9", {}, "Needs a password to list its shares"};
    const ComputerShares closed{"Attic", "10.0.0.8", {}, "No folders are open to everyone. Sign in to see them"};
    const Case cases[] = {
        {"nothing anywhere", {}, {}, {}, {}},
        {"this computer alone", {{"Docs", "/d"}}, {}, {}, {"Study (this computer)"}},
        {"a nas before a pc whose name sorts first",
            {},
            {sharing("Alpha", "10.0.0.2", {"a"}), sharing("Zeta Box", "10.0.0.3", {"b"})},
            {{"10.0.0.3", "nas"}},
            {"Zeta Box", "Alpha"}},
        {"servers and nas together, then the rest, numbers by value",
            {{"Docs", "/d"}},
            {sharing("Box 10", "10.0.0.4", {"a"}),
                sharing("Box 2", "10.0.0.5", {"a"}),
                sharing("Store", "10.0.0.6", {"a"}),
                sharing("Rack", "10.0.0.7", {"a"})},
            {{"10.0.0.6", "server"}, {"10.0.0.7", "nas"}},
            {"Rack", "Store", "Box 2", "Box 10", "Study (this computer)"}},
        {"names differing in case keep their found order",
            {},
            {sharing("lounge", "10.0.0.2", {"a"}), sharing("LOUNGE", "10.0.0.3", {"b"})},
            {},
            {"lounge", "LOUNGE"}},
        {"a password answer stays, a closed one goes", {}, {closed, locked}, {}, {"Den"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(core::build_share_computer_rows(c.own, c.others, c.kinds, "Study")), c.expected);
    }
}

TEST(ShareComputerRows, EntryFields)
{
    const ComputerShares locked{"Den", "10.0.0.9", {}, "Needs a password to list its shares"};
    ComputerShares open = sharing("Box", "10.0.0.2", {"Music"});
    open.shares[0].comment = "Tunes";
    const auto rows = core::build_share_computer_rows({{"Docs", "/home/s/Docs"}},
        {open, locked},
        {{"this", "laptop"}, {"10.0.0.2", ""}},
        "Study");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Box");
    EXPECT_EQ(rows[0].key, "10.0.0.2");
    EXPECT_EQ(rows[0].kind, "pc");
    EXPECT_EQ(rows[0].note, "");
    EXPECT_EQ(rows[0].shares, (std::vector<core::ShareEntry>{{"Music", "Tunes", ""}}));
    EXPECT_EQ(rows[1].name, "Den");
    EXPECT_TRUE(rows[1].shares.empty());
    EXPECT_EQ(rows[1].note, "This computer needs a password to list its shared folders. Press Sign in above.");
    EXPECT_EQ(rows[2].key, "this");
    EXPECT_TRUE(rows[2].is_this_computer);
    EXPECT_EQ(rows[2].address, "");
    EXPECT_EQ(rows[2].kind, "laptop");
    EXPECT_EQ(rows[2].shares, (std::vector<core::ShareEntry>{{"Docs", "Shared from this computer", "/home/s/Docs"}}));
}

TEST(ShareComputerRows, SampleNetwork)
{
    const std::map<std::string, core::SignIn> given{{"192.168.1.62", {"alice", "pw"}}};
    const auto result = core::sample_shares_search(given, "study-pc");
    EXPECT_EQ(names(result.computers),
        (std::vector<std::string>{"Old Media Box", "ZimaOS Server", "study-pc (this computer)"}));
    const std::vector<std::string> kinds{result.computers[0].kind, result.computers[1].kind, result.computers[2].kind};
    EXPECT_EQ(kinds, (std::vector<std::string>{"nas", "server", "this-pc"}));
    const auto share_names = [](const ComputerEntry& entry) {
        std::vector<std::string> out;
        for (const auto& share : entry.shares)
            out.push_back(share.name);
        return out;
    };
    EXPECT_EQ(share_names(result.computers[0]), (std::vector<std::string>{"Music", "Videos"}));
    EXPECT_EQ(share_names(result.computers[1]), (std::vector<std::string>{"Backups", "Photos", "Public"}));
    EXPECT_EQ(share_names(result.computers[2]), (std::vector<std::string>{"Documents"}));
    EXPECT_EQ(result.computers[2].shares[0].path, "/home/study/Documents");
    EXPECT_EQ(result.note, "");
    EXPECT_EQ(result.sign_ins, given);
}

/// A network of computers that share "Public" with everyone (but those of `closed_to_guests`) and "Private" with
/// whoever signs in with the password "right", and refuse any other password; it records who was asked with which
/// user (empty: as a guest).
class FakeNetwork
{
public:
    std::vector<ComputerShares> list(const std::vector<core::ComputerToCheck>& computers,
        const core::SavedSignIns& sign_ins)
    {
        std::vector<ComputerShares> answers;
        for (const auto& computer : computers) {
            const auto found = sign_ins.find(computer.address);
            const std::optional<core::SignIn> sign_in =
                found == sign_ins.end() ? std::nullopt : std::optional<core::SignIn>(found->second);
            {
                const std::lock_guard lock(m_lock);
                asked.push_back(computer.address + " as " + (sign_in ? sign_in->user : std::string()));
            }
            if (computer.address == silent_address)
                continue;
            const bool signed_in = sign_in && sign_in->password == "right";
            if ((sign_in && !signed_in) || (!sign_in && closed_to_guests.contains(computer.address))) {
                ComputerShares refused{computer.name, computer.address, {}, "Needs a password to list its shares"};
                refused.sign_in_refused = sign_in.has_value();
                answers.push_back(std::move(refused));
                continue;
            }
            answers.push_back(sharing(computer.name,
                computer.address,
                signed_in ? std::vector<std::string>{"Public", "Private"} : std::vector<std::string>{"Public"}));
        }
        return answers;
    }

    std::vector<std::string> asked;
    std::string silent_address;
    std::set<std::string> closed_to_guests;

private:
    std::mutex m_lock;
};

std::vector<std::string> share_names(const ComputerEntry& entry)
{
    std::vector<std::string> out;
    for (const auto& share : entry.shares)
        out.push_back(share.name);
    return out;
}

const ComputerEntry* computer_at(const core::SharesSearchResult& result, const std::string& address)
{
    for (const auto& computer : result.computers) {
        if (computer.address == address)
            return &computer;
    }
    return nullptr;
}

// The saved sign-ins are read beside the first pass; a computer that now has one it was not asked with is asked
// again, its answer replacing the first; a sign-in given in this run wins over a saved one; all of them come back.
TEST(SharesSearch, SavedSignInsListAComputerAgainAndATypedOneWins)
{
    FakeNetwork network;
    const core::SavedSignIns typed{{"10.0.0.2", {"typed", "right"}}};
    const core::SavedSignIns saved{{"10.0.0.2", {"saved-two", "wrong"}},
        {"10.0.0.3", {"saved-three", "right"}},
        {"10.0.0.9", {"elsewhere", "right"}}};
    core::ShareSearchSteps steps;
    steps.own_shares = [] {
        return std::vector<core::LocalShare>{{"Docs", "/d"}, {"ADMIN$", "/a"}};
    };
    steps.saved_sign_ins = [&saved] {
        return saved;
    };
    steps.list = [&network](const std::vector<core::ComputerToCheck>& computers, const core::SavedSignIns& sign_ins) {
        return network.list(computers, sign_ins);
    };
    steps.this_name = "Study";
    const std::vector<core::ShareCandidate> candidates{{"Two", "10.0.0.2", "pc"},
        {"Three", "10.0.0.3", "nas"},
        {"Four", "10.0.0.4", "pc"}};

    const core::SharesSearchResult result = core::search_network_shares_with(candidates, "this-pc", typed, steps);

    EXPECT_EQ(network.asked,
        (std::vector<std::string>{"10.0.0.2 as typed", "10.0.0.3 as ", "10.0.0.4 as ", "10.0.0.3 as saved-three"}))
        << "only the computer that gained a saved sign-in is asked again, with it";
    EXPECT_EQ(names(result.computers), (std::vector<std::string>{"Three", "Four", "Study (this computer)", "Two"}));
    ASSERT_NE(computer_at(result, "10.0.0.3"), nullptr);
    EXPECT_EQ(share_names(*computer_at(result, "10.0.0.3")), (std::vector<std::string>{"Public", "Private"}))
        << "the second answer replaces the first";
    EXPECT_EQ(share_names(*computer_at(result, "10.0.0.2")), (std::vector<std::string>{"Public", "Private"}))
        << "the typed sign-in, not the saved one, lists it";
    EXPECT_EQ(result.sign_ins,
        (core::SavedSignIns{{"10.0.0.2", {"typed", "right"}},
            {"10.0.0.3", {"saved-three", "right"}},
            {"10.0.0.9", {"elsewhere", "right"}}}));
}

TEST(SharesSearch, WhatTheSecondPassAddsAndWhenItIsLeftOut)
{
    struct Case {
        const char* name;
        /// The saved sign-ins, or none when reading them fails.
        std::optional<core::SavedSignIns> saved;
        /// A computer that answers only the first time.
        std::string silent_second_time;
        std::vector<std::string> asked;
        std::vector<std::string> listed;
        core::SavedSignIns sign_ins;
    };
    const Case cases[] = {
        {"no saved sign-ins: one pass", core::SavedSignIns{}, "", {"10.0.0.3 as "}, {"Three"}, {}},
        {"the store cannot be read: nothing added, one pass", std::nullopt, "", {"10.0.0.3 as "}, {"Three"}, {}},
        {"a computer silent the second time keeps its first answer",
            core::SavedSignIns{{"10.0.0.3", {"saved", "right"}}},
            "10.0.0.3",
            {"10.0.0.3 as ", "10.0.0.3 as saved"},
            {"Three"},
            {{"10.0.0.3", {"saved", "right"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeNetwork network;
        core::ShareSearchSteps steps;
        steps.own_shares = [] {
            return std::vector<core::LocalShare>{};
        };
        steps.saved_sign_ins = [&c]() -> core::SavedSignIns {
            if (!c.saved)
                throw std::runtime_error("the keyring is locked");
            return *c.saved;
        };
        int passes = 0;
        steps.list = [&](const std::vector<core::ComputerToCheck>& computers, const core::SavedSignIns& sign_ins) {
            network.silent_address = ++passes == 2 ? c.silent_second_time : std::string();
            return network.list(computers, sign_ins);
        };
        const auto result = core::search_network_shares_with({{"Three", "10.0.0.3", "pc"}}, "this-pc", {}, steps);
        EXPECT_EQ(network.asked, c.asked);
        EXPECT_EQ(names(result.computers), c.listed);
        EXPECT_EQ(result.sign_ins, c.sign_ins);
    }
}

// A computer that gave nothing the first time and answers once signed in is added.
TEST(SharesSearch, AComputerFirstSilentIsAddedByTheSecondPass)
{
    FakeNetwork network;
    core::ShareSearchSteps steps;
    steps.own_shares = [] {
        return std::vector<core::LocalShare>{};
    };
    steps.saved_sign_ins = [] {
        return core::SavedSignIns{{"10.0.0.3", {"saved", "right"}}};
    };
    int passes = 0;
    steps.list = [&](const std::vector<core::ComputerToCheck>& computers, const core::SavedSignIns& sign_ins) {
        network.silent_address = ++passes == 1 ? "10.0.0.3" : "";
        return network.list(computers, sign_ins);
    };
    const auto result = core::search_network_shares_with({{"Three", "10.0.0.3", "pc"}, {"Two", "10.0.0.2", "pc"}},
        "this-pc",
        {},
        steps);
    EXPECT_EQ(names(result.computers), (std::vector<std::string>{"Three", "Two"}));
    ASSERT_NE(computer_at(result, "10.0.0.3"), nullptr);
    EXPECT_EQ(share_names(*computer_at(result, "10.0.0.3")), (std::vector<std::string>{"Public", "Private"}));
}

// A saved sign-in the computer does not accept leaves what it shows a guest in place, says so, and is not handed on
// as a sign-in in use; one it accepts replaces the guest's answer.
TEST(SharesSearch, ARefusedSavedSignInKeepsWhatAGuestSees)
{
    struct Case {
        const char* name;
        core::SignIn saved;
        bool closed_to_guests;
        std::vector<std::string> shares;
        std::string note;
        bool refused;
    };
    const Case cases[] = {
        {"a wrong saved password keeps the guest's folders",
            {"anna", "wrong"},
            false,
            {"Public"},
            "The saved sign-in for this computer was not accepted.",
            true},
        {"a wrong saved password where guests see nothing",
            {"anna", "wrong"},
            true,
            {},
            "The saved sign-in for this computer was not accepted. Press Sign in above.",
            true},
        {"a right saved password lists what the user may see",
            {"anna", "right"},
            false,
            {"Public", "Private"},
            "",
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeNetwork network;
        if (c.closed_to_guests)
            network.closed_to_guests.insert("10.0.0.3");
        core::ShareSearchSteps steps;
        steps.own_shares = [] {
            return std::vector<core::LocalShare>{};
        };
        steps.saved_sign_ins = [&c] {
            return core::SavedSignIns{{"10.0.0.3", c.saved}};
        };
        steps.list = [&network](const std::vector<core::ComputerToCheck>& computers,
                         const core::SavedSignIns& sign_ins) {
            return network.list(computers, sign_ins);
        };
        const auto result = core::search_network_shares_with({{"Three", "10.0.0.3", "nas"}, {"Two", "10.0.0.2", "pc"}},
            "this-pc",
            {},
            steps);
        EXPECT_EQ(network.asked, (std::vector<std::string>{"10.0.0.3 as ", "10.0.0.2 as ", "10.0.0.3 as anna"}));
        const ComputerEntry* three = computer_at(result, "10.0.0.3");
        ASSERT_NE(three, nullptr);
        EXPECT_EQ(share_names(*three), c.shares);
        EXPECT_EQ(three->note, c.note);
        EXPECT_EQ(three->saved_sign_in_refused, c.refused);
        EXPECT_EQ(result.sign_ins.contains("10.0.0.3"), !c.refused) << "a refused sign-in is not one in use";
        const ComputerEntry* two = computer_at(result, "10.0.0.2");
        ASSERT_NE(two, nullptr);
        EXPECT_FALSE(two->saved_sign_in_refused) << "only the computer that refused is marked";
    }
}

} // namespace
