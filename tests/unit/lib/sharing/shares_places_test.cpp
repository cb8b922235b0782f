#include "lib/sharing/shares_places.h"
#include "support/place_text.h"

#include <gtest/gtest.h>

namespace
{

using test::us;

class RecordingView : public lib::SharesPlaceView
{
public:
    void set_place_title_text(const QString& value) override
    {
        title = value;
        log += "title;";
    }
    void set_place_is_local_folder(bool value) override
    {
        local = value;
        log += "local;";
    }
    void set_browser_status_text(const QString& value) override
    {
        status = value;
        log += "status;";
    }
    void show_shares_place(core::SharesBrowseState& state, bool is_live) override
    {
        shown_level = state.current.level;
        live = is_live;
        log += "show;";
    }

    QString title = QStringLiteral("unset");
    bool local = false;
    QString status = QStringLiteral("old status");
    int shown_level = -1;
    bool live = false;
    std::string log;
};

core::SharesUiState ui_state()
{
    core::SharesUiState ui;
    ui.computer_list = {{"me", "Study", "", {{"Documents", "", "/home/study/Documents"}}, true, "", ""},
        {"pc", "Office PC", "192.168.1.21", {{"Music", "", ""}}, false, "", ""}};
    return ui;
}

TEST(OpenPlaceOnWindow, SetsTheTitleFlagAndStatusThenShows)
{
    struct Case {
        const char* name;
        std::string text;
        const char* title;
        bool local;
        int level;
    };
    const Case cases[] = {
        {"network", "", "Shares on your network", false, 0},
        {"a computer", "pc", "Office PC", false, 1},
        {"another computer's share", "pc" + us + "Music", "Music on Office PC", false, 2},
        {"this computer's folder", "me" + us + "Documents" + us + "x", "Documents on Study", true, 2},
    };
    const core::SharesUiState ui = ui_state();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingView view;
        core::SharesBrowseState state;
        lib::open_place(view, state, ui, c.text, true);
        EXPECT_EQ(view.title.toStdString(), c.title);
        EXPECT_EQ(view.local, c.local);
        EXPECT_TRUE(view.status.isEmpty());
        EXPECT_EQ(view.shown_level, c.level);
        EXPECT_TRUE(view.live);
        EXPECT_EQ(view.log.substr(view.log.size() - 5), "show;") << "listing comes last";
    }
}

TEST(OpenPlaceOnWindow, UnknownPlaceTouchesNothing)
{
    RecordingView view;
    core::SharesBrowseState state;
    lib::open_place(view, state, ui_state(), "pc" + us + "Gone", false);
    EXPECT_TRUE(view.log.empty());
    EXPECT_TRUE(state.back.empty());
}

TEST(ShowPlaceOnWindow, BackAndForwardShowTheRestoredPlace)
{
    const core::SharesUiState ui = ui_state();
    RecordingView view;
    core::SharesBrowseState state;
    lib::open_place(view, state, ui, "me" + us + "Documents", false);
    lib::open_place(view, state, ui, "pc", false);
    ASSERT_EQ(state.back.size(), 2U);

    // Back: the current place goes forward and the last one comes back.
    state.forward.push_back(core::clone_place(state));
    core::restore_place(state, state.back.back());
    state.back.pop_back();
    view.log.clear();
    lib::show_place(view, state, ui, false);
    EXPECT_EQ(view.title.toStdString(), "Documents on Study");
    EXPECT_TRUE(view.local);
    EXPECT_EQ(view.shown_level, 2);
    EXPECT_FALSE(view.live);

    // A computer place of this computer is not a local folder.
    core::BrowsePlace computer = state.current;
    computer.level = 1;
    core::restore_place(state, computer);
    lib::show_place(view, state, ui, false);
    EXPECT_FALSE(view.local);
    EXPECT_EQ(view.title.toStdString(), "Study");
}

} // namespace
