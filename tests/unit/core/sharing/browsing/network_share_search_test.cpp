#include "core/sharing/browsing/network_share_search.h"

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

} // namespace
