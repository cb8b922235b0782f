#include "core/sharing/share_texts.h"
#include "lib/shared_folders/shared_folders_handlers.h"
#include "lib/sharing/shared_folders_lists.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

std::string as_std_string(const QString& value)
{
    return value.toStdString();
}

std::vector<std::string> names_of(const std::vector<core::ComputerShares>& computers)
{
    std::vector<std::string> names;
    for (const auto& computer : computers)
        names.push_back(computer.name);
    return names;
}

TEST(ShareComputerOrder, ServersFirstThenNaturalOrder)
{
    struct Case {
        const char* name;
        std::vector<core::ComputerShares> computers;
        std::map<std::string, std::string> kinds;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"numbers inside names compare as numbers",
            {{"Box 10", "10.0.0.1", {}, {}}, {"Box 2", "10.0.0.2", {}, {}}, {"Attic", "10.0.0.3", {}, {}}},
            {},
            {"Attic", "Box 2", "Box 10"}},
        {"servers and NAS boxes come first, each part in natural order",
            {{"Alpha", "10.0.0.1", {}, {}},
                {"Vault 10", "10.0.0.2", {}, {}},
                {"Rack", "10.0.0.3", {}, {}},
                {"Vault 9", "10.0.0.4", {}, {}}},
            {{"10.0.0.2", "nas"}, {"10.0.0.3", "server"}, {"10.0.0.4", "nas"}},
            {"Rack", "Vault 9", "Vault 10", "Alpha"}},
        {"this computer's kind sorts like any other",
            {{"Zed", "10.0.0.1", {}, {}}, {"Den", "10.0.0.2", {}, {}}},
            {{"10.0.0.1", "this-pc"}},
            {"Den", "Zed"}},
        {"a kind word in capitals is no server",
            {{"B", "10.0.0.1", {}, {}}, {"A", "10.0.0.2", {}, {}}},
            {{"10.0.0.1", "NAS"}},
            {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto computers = c.computers;
        lib::sort_share_computers(computers, c.kinds);
        EXPECT_EQ(names_of(computers), c.expected);
    }
}

TEST(ShareGroupRows, ThisComputerFirstThenOthers)
{
    lib::SharedFoldersState state;
    state.own_shares = {{"Documents", "/home/study/Documents", true, false, true},
        {"Backups", "/srv/backups", false, true, false}};
    state.computers = {{"Family NAS", "192.168.1.20", {{"My Files", "", ""}, {"Café", "Coffee", ""}}, ""},
        {"Locked", "192.168.1.23", {}, "Needs a password to list its shares"}};
    const auto groups = lib::share_group_rows(state,
        QStringLiteral("Study"),
        {{"192.168.1.20", "nas"}},
        {{"192.168.1.20", core::SignIn{"alice", "pw"}}});
    ASSERT_EQ(groups.size(), 3U);

    EXPECT_EQ(as_std_string(groups[0].title), "Study (This Computer)");
    EXPECT_EQ(as_std_string(groups[0].kind), "this-pc");
    EXPECT_TRUE(groups[0].this_computer);
    EXPECT_TRUE(groups[0].note.isEmpty());
    ASSERT_EQ(groups[0].folders.rows().size(), 2U);
    const auto& own = groups[0].folders.rows()[0];
    EXPECT_EQ(as_std_string(own.access), "Anyone on the network, can only read");
    EXPECT_EQ(as_std_string(own.location), "/home/study/Documents");
    EXPECT_EQ(as_std_string(own.computer), "Study");
    EXPECT_TRUE(own.local);
    EXPECT_TRUE(own.known);
    EXPECT_EQ(as_std_string(groups[0].folders.rows()[1].access), "People who sign in, can change files");
    EXPECT_FALSE(groups[0].folders.rows()[1].known);

    EXPECT_EQ(as_std_string(groups[1].kind), "nas");
    EXPECT_EQ(as_std_string(groups[1].user), "alice");
    EXPECT_EQ(as_std_string(groups[1].address), "192.168.1.20");
    ASSERT_EQ(groups[1].folders.rows().size(), 2U);
    EXPECT_EQ(as_std_string(groups[1].folders.rows()[0].location), "smb://192.168.1.20/My%20Files");
    EXPECT_EQ(as_std_string(groups[1].folders.rows()[1].location), "smb://192.168.1.20/Caf%C3%A9");
    EXPECT_EQ(as_std_string(groups[1].folders.rows()[1].comment), "Coffee");
    EXPECT_FALSE(groups[1].folders.rows()[0].local);
    EXPECT_TRUE(groups[1].folders.rows()[0].path.isEmpty());

    EXPECT_EQ(as_std_string(groups[2].kind), "pc");
    EXPECT_TRUE(groups[2].user.isEmpty());
    EXPECT_EQ(as_std_string(groups[2].note), "192.168.1.23: Needs a password to list its shares");
    EXPECT_TRUE(groups[2].folders.rows().empty());

    // The nested folders reach QML as a model of their own.
    const QVariant nested = groups[1].folders.model->row_at(0).value(QStringLiteral("name"));
    EXPECT_EQ(nested.toString().toStdString(), "My Files");
}

TEST(ShareGroupRows, NothingSharedAndNoName)
{
    const auto groups = lib::share_group_rows({}, QString(), {}, {});
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(as_std_string(groups[0].title), "This computer (This Computer)");
    EXPECT_EQ(as_std_string(groups[0].note),
        "Nothing is shared from this computer yet. Use \"Share a folder\" on the right.");
    EXPECT_TRUE(groups[0].folders.rows().empty());
}

TEST(ShareFolderRows, ThisComputersAndAnotherComputersFolders)
{
    const core::LocalShare mine{"Documents", "/home/study/Documents", true, false, true};
    const lib::ShareGroupFolderRow own = lib::own_folder_row(mine, QStringLiteral("Study"));
    EXPECT_EQ(as_std_string(own.computer), "Study");
    EXPECT_EQ(as_std_string(own.access), "Anyone on the network, can only read");
    EXPECT_EQ(as_std_string(own.location), "/home/study/Documents");
    EXPECT_TRUE(own.comment.isEmpty());
    EXPECT_TRUE(own.address.isEmpty());
    EXPECT_TRUE(own.local);
    EXPECT_TRUE(own.known);

    const core::ComputerShares office{"Office PC", "192.168.1.21", {}, {}};
    const lib::ShareGroupFolderRow other = lib::network_folder_row(core::ShareEntry{"My Music", "songs", "/x"}, office);
    EXPECT_EQ(as_std_string(other.location), "smb://192.168.1.21/My%20Music");
    EXPECT_EQ(as_std_string(other.comment), "songs");
    EXPECT_TRUE(other.access.isEmpty());
    EXPECT_TRUE(other.path.isEmpty());
    EXPECT_FALSE(other.local);
    EXPECT_FALSE(other.known);

    // Names from the network are copied as they are; only the address encodes them.
    const std::string huge(10000, 'n');
    const std::string markup = "<b>bold</b>&amp;";
    const std::string control = std::string("a\x01\x1b[31m\x7f", 8) + "\xC2\x85";
    const std::string broken = "\xFF\xFE";
    for (const std::string& name : {huge, markup, control, broken, std::string()}) {
        SCOPED_TRACE(name.substr(0, 20));
        const core::ComputerShares computer{name, name, {}, {}};
        const auto row = lib::network_folder_row(core::ShareEntry{name, name, name}, computer);
        EXPECT_EQ(row.name, QString::fromStdString(name));
        EXPECT_TRUE(row.location.startsWith(QStringLiteral("smb://")));
        EXPECT_TRUE(row.location.endsWith(QString::fromStdString("/" + core::percent_encode(name))));
    }
}

TEST(ShareCandidates, UpToTheLimitAndByAddressWhenUnnamed)
{
    const std::vector<lib::NetworkComputer> computers{{"Office", "192.168.1.20", true},
        {"", "192.168.1.22", true},
        {"Box", "192.168.1.23", false}};
    const auto all = lib::share_candidates(computers, 64);
    ASSERT_EQ(all.size(), 3U);
    EXPECT_EQ(all[0].name, "Office");
    EXPECT_EQ(all[1].name, "192.168.1.22");
    EXPECT_EQ(all[2].name, "Box");
    EXPECT_FALSE(all[0].report_unreachable);
    EXPECT_EQ(lib::share_candidates(computers, 1).size(), 1U);
}

TEST(SampleShareComputers, ASignInOfThisRunListsTheSampleFolders)
{
    const auto plain = lib::sample_share_computers({});
    const auto signed_in = lib::sample_share_computers({{"192.168.1.23", core::SignIn{"alice", "pw"}}});
    ASSERT_EQ(plain.size(), signed_in.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(plain[i].name);
        if (plain[i].address != "192.168.1.23") {
            EXPECT_EQ(plain[i].shares, signed_in[i].shares);
            continue;
        }
        EXPECT_TRUE(plain[i].shares.empty());
        EXPECT_FALSE(plain[i].message.empty());
        EXPECT_EQ(signed_in[i].shares, lib::sample_signed_in_shares());
        EXPECT_TRUE(signed_in[i].message.empty());
    }
}

TEST(NetworkShareRows, OneRowPerComputerWithItsFolders)
{
    const std::vector<core::ComputerShares> computers = {
        {"Old Media Box", "192.168.1.62", {{"My Music", "Family music", ""}, {"Caf\u00E9", "", ""}}, ""},
        {"Attic", "192.168.1.5", {{"Backups", "", ""}}, ""},
        {"Lounge Laptop", "192.168.1.23", {}, "Needs a password to list its shares"},
        {"Den", "192.168.1.9", {{"Films", "", ""}}, "Needs a password to list its shares"},
        {"Quiet Box", "192.168.1.30", {}, ""},
    };
    // Open: the media box, a computer without folders and one that is not listed at all.
    const std::set<std::string> expanded = {"192.168.1.62", "192.168.1.23", "192.168.1.99"};
    const auto rows = lib::network_share_rows(computers, expanded);
    ASSERT_EQ(rows.size(), computers.size());

    struct Case {
        const char* name;
        std::size_t row;
        std::string detail;
        bool expanded;
        std::vector<std::string> folders;
    };
    const Case cases[] = {
        {"two folders are counted in the plural, then the address",
            0,
            "2 shared folders   \u00B7   192.168.1.62",
            true,
            {"My Music", "Caf\u00E9"}},
        {"one folder has no plural s", 1, "1 shared folder   \u00B7   192.168.1.5", false, {"Backups"}},
        {"a note follows the address; an opened computer without folders stays closed",
            2,
            "192.168.1.23  (Needs a password to list its shares)",
            false,
            {}},
        {"the note wins over the count, and the folders stay",
            3,
            "192.168.1.9  (Needs a password to list its shares)",
            false,
            {"Films"}},
        {"no folders and no note: the address alone", 4, "192.168.1.30", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lib::NetworkShareRow& row = rows[c.row];
        EXPECT_EQ(as_std_string(row.name), computers[c.row].name);
        EXPECT_EQ(as_std_string(row.address), computers[c.row].address);
        EXPECT_EQ(as_std_string(row.detail), c.detail);
        EXPECT_TRUE(row.is_computer);
        EXPECT_EQ(row.expanded, c.expanded);
        std::vector<std::string> folders;
        for (const auto& folder : row.folders.rows())
            folders.push_back(as_std_string(folder.name));
        EXPECT_EQ(folders, c.folders);
    }

    // A folder opens by its smb:// address, its name encoded; its comment is its detail.
    const auto& media = rows[0].folders.rows();
    EXPECT_EQ(as_std_string(media[0].location), "smb://192.168.1.62/My%20Music");
    EXPECT_EQ(as_std_string(media[1].location), "smb://192.168.1.62/Caf%C3%A9");
    EXPECT_EQ(as_std_string(media[0].comment), "Family music");
    EXPECT_EQ(as_std_string(media[0].address), "192.168.1.62");
    EXPECT_FALSE(media[0].local);

    EXPECT_TRUE(lib::network_share_rows({}, expanded).empty());
}

} // namespace
