#include "core/sharing/browsing/browse_place.h"
#include "support/place_text.h"

#include <gtest/gtest.h>

namespace
{

using test::us;

core::SharesUiState sample_ui()
{
    core::SharesUiState ui;
    ui.computer_list = {
        {"office", "Office PC", "192.168.1.21", {{"My Music", "songs", ""}, {"Docs", "", ""}}, false, "", ""},
        {"this", "Study", "", {{"Documents", "Shared from this computer", "/home/study/Documents/"}}, true, "", ""},
        {"empty", "Old NAS", "192.168.1.30", {}, false, "", ""},
    };
    return ui;
}

TEST(OpenPlace, LevelsByTheNumberOfParts)
{
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> title;
        int level;
        std::vector<std::string> folders;
    };
    const Case cases[] = {
        {"network", "", "Shares on your network", 0, {}},
        {"computer", "office", "Office PC", 1, {}},
        {"share top", "office" + us + "My Music", "My Music on Office PC", 2, {}},
        {"folders below",
            "office" + us + "My Music" + us + "Live" + us + "1999",
            "My Music on Office PC",
            2,
            {"Live", "1999"}},
        {"unknown computer", "nobody", std::nullopt, 0, {}},
        {"unknown share", "office" + us + "Nope", std::nullopt, 0, {}},
        {"key compared exactly", "Office", std::nullopt, 0, {}},
    };
    const core::SharesUiState ui = sample_ui();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::SharesBrowseState state;
        EXPECT_EQ(core::move_to_place(state, ui, c.text), c.title);
        EXPECT_EQ(state.current.level, c.level);
        EXPECT_EQ(state.current.folders, c.folders);
        EXPECT_TRUE(state.back.empty() == (!c.title || c.level == 0)) << "a move pushes the old place";
    }
}

TEST(OpenPlace, HistoryPushesOnlyChangesAndEmptiesForward)
{
    const core::SharesUiState ui = sample_ui();
    core::SharesBrowseState state;
    ASSERT_TRUE(core::move_to_place(state, ui, "office"));
    ASSERT_EQ(state.back.size(), 1U);
    ASSERT_TRUE(core::move_to_place(state, ui, "office"));
    EXPECT_EQ(state.back.size(), 1U) << "opening the shown place pushes nothing";
    state.forward.push_back(state.current);
    ASSERT_TRUE(core::move_to_place(state, ui, "office" + us + "Docs"));
    EXPECT_EQ(state.back.size(), 2U);
    EXPECT_TRUE(state.forward.empty());
    EXPECT_FALSE(core::move_to_place(state, ui, "gone"));
    EXPECT_EQ(state.back.size(), 2U) << "a failed move leaves the history";
    EXPECT_EQ(state.current.share, "Docs");

    const core::SharesBrowseState second = core::snapshot_place(state);
    EXPECT_EQ(second.current, state.current);
    EXPECT_TRUE(second.back.empty());
    EXPECT_NE(second.job_running, state.job_running);
    EXPECT_FALSE(second.job_running->load());
}

TEST(PlaceTexts, TitlesAndPaths)
{
    const core::SharesUiState ui = sample_ui();
    struct Case {
        const char* name;
        std::string text;
        std::string title;
        std::string short_title;
        std::string path_text;
        std::size_t path_parts;
    };
    const Case cases[] = {
        {"network", "", "Shares on your network", "Network", "Shares on your network", 1},
        {"computer", "office", "Office PC", "Office PC", "Shares on your network \xE2\x80\xBA Office PC", 2},
        {"remote share top",
            "office" + us + "My Music",
            "My Music on Office PC",
            "My Music",
            "smb://192.168.1.21/My%20Music",
            3},
        {"remote folder",
            "office" + us + "My Music" + us + "Live Sets",
            "My Music on Office PC",
            "Live Sets",
            "smb://192.168.1.21/My%20Music/Live%20Sets",
            4},
        {"local folder keeps its names",
            "this" + us + "Documents" + us + "Tax 2024",
            "Documents on Study",
            "Tax 2024",
            "/home/study/Documents/Tax 2024",
            4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::SharesBrowseState state;
        ASSERT_TRUE(core::move_to_place(state, ui, c.text));
        EXPECT_EQ(core::place_title(state, ui), c.title);
        EXPECT_EQ(core::place_short_title(state.current, ui), c.short_title);
        EXPECT_EQ(core::place_path_text(state, ui), c.path_text);
        const auto parts = core::place_path_parts(state, ui);
        ASSERT_EQ(parts.size(), c.path_parts);
        EXPECT_EQ(parts.back().second, c.text) << "the last step names the place itself";
    }

    core::SharesBrowseState state;
    ASSERT_TRUE(core::move_to_place(state, ui, "office"));
    core::SharesUiState gone = ui;
    gone.computer_list.clear();
    EXPECT_EQ(core::place_title(state, gone), "Shares on your network");
    EXPECT_EQ(core::place_short_title(state.current, gone), "Network");
    EXPECT_EQ(core::place_path_parts(state, gone)[1].first, "");
}

TEST(PlaceTexts, CurrentPlaceAndSignIn)
{
    core::SharesUiState ui = sample_ui();
    core::SharesBrowseState state;
    ASSERT_TRUE(core::move_to_place(state, ui, "this" + us + "Documents" + us + "a"));
    const auto local = core::current_place(state, ui);
    ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(local));
    EXPECT_EQ(std::get<std::filesystem::path>(local), std::filesystem::path("/home/study/Documents/a"));

    ui.remembered_sign_ins["office"] = {"by-key", "k"};
    ASSERT_TRUE(core::move_to_place(state, ui, "office" + us + "Docs"));
    ASSERT_TRUE(state.current.sign_in);
    EXPECT_EQ(state.current.sign_in->user, "by-key") << "the sign-in goes with the place";
    EXPECT_EQ(core::sign_in_for_place(state, ui)->user, "by-key");
    ui.remembered_sign_ins["192.168.1.21"] = {"by-address", "a"};
    EXPECT_EQ(core::sign_in_for_place(state, ui)->user, "by-address") << "remembered for the address wins";
    const auto remote = core::current_place(state, ui);
    ASSERT_TRUE(std::holds_alternative<core::RemoteFolder>(remote));
    EXPECT_EQ(std::get<core::RemoteFolder>(remote).sign_in->user, "by-address");
}

TEST(Sidebar, OpenFoldersInTreeOrder)
{
    core::SharesUiState ui = sample_ui();
    const std::string top = "office" + us + "Docs";
    ui.sidebar_folder_listings[top] = {"A", "B"};
    ui.sidebar_folder_listings[top + us + "A"] = {"A1", "A2"};
    ui.sidebar_folder_listings[top + us + "B"] = {"B1"};
    ui.expanded_sidebar_places = {top + us + "A"};
    std::vector<core::SidebarFolderRow> rows;
    core::collect_open_folders(rows, ui, top, 1, top + us + "A" + us + "A2");
    ASSERT_EQ(rows.size(), 4U);
    const std::vector<std::pair<std::string, int>> expected{{"A", 1}, {"A1", 2}, {"A2", 2}, {"B", 1}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].name, expected[i].first);
        EXPECT_EQ(rows[i].depth, expected[i].second);
        EXPECT_EQ(rows[i].kind, 2);
        EXPECT_TRUE(rows[i].is_folder);
    }
    EXPECT_TRUE(rows[0].expanded);
    EXPECT_FALSE(rows[3].expanded) << "listed but not expanded: its children stay hidden";
    EXPECT_TRUE(rows[2].current);
    EXPECT_FALSE(rows[1].current);

    rows.clear();
    core::collect_open_folders(rows, ui, "not listed", 0, "");
    EXPECT_TRUE(rows.empty());
}

TEST(Sidebar, EachFolderIsListedOnce)
{
    core::SharesUiState ui = sample_ui();
    std::vector<core::SubfolderListing> started;
    const auto start = [&](core::SubfolderListing listing) {
        started.push_back(std::move(listing));
    };
    const std::string folder = "this" + us + "Documents" + us + "Tax";
    EXPECT_TRUE(core::start_subfolder_listing(ui, folder, false, start));
    EXPECT_FALSE(core::start_subfolder_listing(ui, folder, false, start));
    EXPECT_FALSE(core::start_subfolder_listing(ui, "office", true, start)) << "a computer has no folders";
    EXPECT_FALSE(core::start_subfolder_listing(ui, "office" + us + "Gone", true, start));
    ASSERT_EQ(started.size(), 1U);
    EXPECT_EQ(started[0].folders, std::vector<std::string>{"Tax"});
    EXPECT_TRUE(started[0].on_this_computer);
    EXPECT_EQ(started[0].share.path, "/home/study/Documents/");
    ui.requested_folder_listings.clear();
    EXPECT_TRUE(core::start_subfolder_listing(ui, folder, false, start)) << "listed again once the set is emptied";
}

TEST(PlaceTexts, HostileNamesStayInsideTheirParts)
{
    core::SharesUiState ui;
    const std::string huge(10000, 'x');
    ui.computer_list = {{"k", "<b>" + huge, "10.0.0.1", {{"a/b\x01<i>", "", ""}}, false, "", ""},
        {"me", "Me", "", {{"Home", "", "/home/me"}}, true, "", ""}};
    core::SharesBrowseState state;
    ASSERT_TRUE(core::move_to_place(state, ui, "k" + us + "a/b\x01<i>"));
    EXPECT_EQ(core::place_folder_path(state), "smb://10.0.0.1/a%2Fb%01%3Ci%3E");
    EXPECT_EQ(core::place_title(state, ui), "a/b\x01<i> on <b>" + huge);

    struct Case {
        const char* name;
        std::string text;
        bool opens;
    };
    const Case cases[] = {
        {"parent folder", "k" + us + "a/b\x01<i>" + us + "..", false},
        {"current folder", "me" + us + "Home" + us + ".", false},
        {"empty folder part", "me" + us + "Home" + us + us + "x", false},
        {"slash inside a folder", "me" + us + "Home" + us + "../../etc", false},
        {"backslash inside a folder", "k" + us + "a/b\x01<i>" + us + "a\\b", false},
        {"control character", "me" + us + "Home" + us + "a\tb", false},
        {"quote for another computer", "k" + us + "a/b\x01<i>" + us + "x\"y", false},
        {"semicolon for another computer", "k" + us + "a/b\x01<i>" + us + "x;y", false},
        {"semicolon on this computer", "me" + us + "Home" + us + "x;y", true},
        {"long markup name", "k" + us + "a/b\x01<i>" + us + "<script>" + huge, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::SharesBrowseState moved;
        EXPECT_EQ(core::move_to_place(moved, ui, c.text).has_value(), c.opens);
        EXPECT_EQ(moved.current.level, c.opens ? 2 : 0);
        core::SharesUiState listing = ui;
        EXPECT_EQ(core::start_subfolder_listing(listing, c.text, false, {}), c.opens);
    }
}

} // namespace
