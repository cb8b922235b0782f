#include "lib/shares_window/shares_sidebar.h"
#include "support/place_text.h"

#include <gtest/gtest.h>

namespace
{

using test::us;

core::SharesUiState sample_ui()
{
    core::SharesUiState ui;
    ui.computer_list = {
        {"192.168.1.20", "Old Media Box", "192.168.1.20", {{"Movies", "", ""}, {"Music", "", ""}}, false, "nas", ""},
        {"192.168.1.30", "Locked", "192.168.1.30", {}, false, "pc", "needs a password"},
        {"this", "Study (this computer)", "", {{"Docs", "", "/home/study/Documents"}}, true, "this-pc", ""},
    };
    return ui;
}

core::SharesBrowseState at(int level, std::string key, std::string share = {}, std::vector<std::string> folders = {})
{
    core::SharesBrowseState state;
    state.current.level = level;
    state.current.computer_key = std::move(key);
    state.current.share = std::move(share);
    state.current.folders = std::move(folders);
    return state;
}

TEST(SharesTabTitles, EachTabNamesItsPlace)
{
    const core::SharesUiState ui = sample_ui();
    struct Case {
        const char* name;
        core::SharesBrowseState place;
        std::string title;
    };
    const Case cases[] = {
        {"network", at(0, ""), "Network"},
        {"computer by its name", at(1, "192.168.1.20"), "Old Media Box"},
        {"computer no longer listed", at(1, "10.0.0.9"), "Network"},
        {"share top", at(2, "192.168.1.20", "Movies"), "Movies"},
        {"last folder", at(2, "192.168.1.20", "Movies", {"Old", "1999"}), "1999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::optional<core::SharesBrowseState>> tabs(2);
        tabs[0] = at(2, "this", "Docs");
        EXPECT_EQ(lib::shares_tab_titles(tabs, 1, c.place, ui), (std::vector<std::string>{"Docs", c.title}))
            << "the current tab's title comes from the window's place, the others from their own";
    }
}

TEST(SharesSidebarRows, TheWayToThePlaceIsOpen)
{
    core::SharesUiState ui = sample_ui();
    const std::string movies = "192.168.1.20" + us + "Movies";
    ui.expanded_sidebar_places = {"192.168.1.20", movies, movies + us + "Old"};
    ui.sidebar_folder_listings[movies] = {"Old", "New"};
    ui.sidebar_folder_listings[movies + us + "Old"] = {"1999"};
    const auto rows = lib::shares_sidebar_rows(ui, movies + us + "Old");
    struct Expected {
        std::string location;
        std::string label;
        int depth;
        int kind;
        bool expandable;
        bool expanded;
        bool selected;
    };
    const std::vector<Expected> expected{
        {"", "Shares on your network", 0, 0, false, true, false},
        {"192.168.1.20", "Old Media Box", 1, 1, true, true, false},
        {movies, "Movies", 2, 2, true, true, false},
        {movies + us + "Old", "Old", 3, 2, true, true, true},
        {movies + us + "Old" + us + "1999", "1999", 4, 2, true, false, false},
        {movies + us + "New", "New", 3, 2, true, false, false},
        {"192.168.1.20" + us + "Music", "Music", 2, 2, true, false, false},
        {"192.168.1.30", "Locked", 1, 1, false, false, false},
        {"this", "Study (this computer)", 1, 1, true, false, false},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(rows[i].location.toStdString(), expected[i].location);
        EXPECT_EQ(rows[i].label.toStdString(), expected[i].label);
        EXPECT_EQ(rows[i].depth, expected[i].depth);
        EXPECT_EQ(rows[i].kind, expected[i].kind);
        EXPECT_EQ(rows[i].expandable, expected[i].expandable);
        EXPECT_EQ(rows[i].expanded, expected[i].expanded);
        EXPECT_EQ(rows[i].selected, expected[i].selected);
    }
    EXPECT_TRUE(lib::shares_sidebar_rows(ui, "")[0].selected) << "the network entry is current at the network list";
}

} // namespace
