#include "core/sharing/browsing/shares_view_file.h"
#include "support/store_test_util.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace
{

TEST(SharesViewFile, ReadingTheStoredView)
{
    struct Case {
        const char* name;
        std::string text;
        core::SharesViewChoice choice;
    };
    const Case cases[] = {
        {"tiles without the sidebar", "view=3\ntree=false\n", {3, false}},
        {"view past the last", "view=5\n", {1, true}},
        {"negative view", "view=-1\n", {1, true}},
        {"letters", "view=abc\n", {1, true}},
        {"empty value", "view=\n", {1, true}},
        {"empty file", "", {1, true}},
        {"plus sign", "view=+2\n", {2, true}},
        {"spaces around the value", "view=  2  \ntree= false \n", {2, false}},
        {"space before the equals sign", "view =3\n", {1, true}},
        {"space before the key", " view=3\n", {1, true}},
        {"upper-case key", "VIEW=3\n", {1, true}},
        {"tree in another case", "tree=False\n", {1, true}},
        {"tree as a number", "tree=0\n", {1, true}},
        {"the last view line decides", "view=3\nview=9\n", {1, true}},
        {"carriage returns", "view=4\r\ntree=false\r\n", {4, false}},
        {"no final line feed", "view=0\ntree=false", {0, false}},
        {"number past 32 bits", "view=4294967299\n", {1, true}},
        {"other lines ignored", "# view\nviews=3\nview=2\n", {2, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::parse_shares_view(c.text), c.choice);
    }
}

TEST(SharesViewFile, WritesExactlyTwoLinesInPlace)
{
    store_test::TempFolder folder;
    const auto file = folder.path() / "shares-window.txt";
    EXPECT_EQ(core::read_shares_view(folder.path()), (core::SharesViewChoice{1, true})) << "no file gives defaults";
    core::write_shares_view(folder.path(), {4, false});
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "view=4\ntree=false\n");
    core::write_shares_view(folder.path(), {0, true});
    EXPECT_EQ(core::read_shares_view(folder.path()), (core::SharesViewChoice{0, true}));
}

TEST(SharesViewFile, AFirstStartMakesTheDataFolderToKeepTheView)
{
    store_test::TempFolder folder;
    // A new user's first start opens the shares window alone: neither ~/.config nor the data folder is there yet.
    const auto config = folder.path() / "home" / ".config";
    const auto data = config / "Zorvik Network Manager";
    core::write_shares_view(data, {2, false});
    EXPECT_EQ(core::read_shares_view(data), (core::SharesViewChoice{2, false}));
#ifndef _WIN32
    EXPECT_EQ(std::filesystem::status(data).permissions(), std::filesystem::perms::owner_all)
        << "the data folder is made for its user alone";
#endif

    // Where the data folder cannot be made (a file holds its name), nothing is written and nothing breaks.
    const auto blocked = folder.path() / "a-file";
    std::ofstream(blocked) << "x";
    core::write_shares_view(blocked, {3, true});
    EXPECT_TRUE(std::filesystem::is_regular_file(blocked));
    EXPECT_EQ(core::read_shares_view(blocked), (core::SharesViewChoice{1, true}));
}

} // namespace
