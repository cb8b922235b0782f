#include "core/looks/themed_colour.h"
#include "core/sharing/browsing/network_share_search.h"
#include "core/sharing/browsing/shares_view_file.h"
#include "core/store/settings_file.h"
#include "lib/app/app_state.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/looks/look_settings.h"
#include "lib/main_window/main_window.h"
#include "lib/shares_window/shares_place_show.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_looks.h"
#include "lib/shares_window/shares_window_open.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/shares_window/shares_window_setup.h"
#include "lib/sharing/share_rows.h"
#include "lib/start/handoff.h"
#include "lib/window/window_looks.h"
#include "support/event_wait.h"
#include "support/scoped_env.h"
#include "support/store_test_util.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

namespace
{

const std::string us = "\x1F";
const QString network_title = QStringLiteral("Shares on your network");

std::vector<core::ComputerEntry> sample_computers()
{
    return {
        {"192.168.1.20",
            "Old Media Box",
            "192.168.1.20",
            {{"Movies", "", ""}, {"Music", "Songs", ""}},
            false,
            "nas",
            ""},
        {"192.168.1.40", "ZimaOS Server", "192.168.1.40", {{"Backups", "", ""}}, false, "server", ""},
        {"this",
            "Study (this computer)",
            "",
            {{"Documents", "Shared from this computer", "/nonexistent/zorvik"}},
            true,
            "this-pc",
            ""},
    };
}

std::vector<std::string> column(const lib::RowModel<lib::ShareItemRow>* model, QString lib::ShareItemRow::*field)
{
    std::vector<std::string> texts;
    if (model) {
        for (const auto& row : model->rows())
            texts.push_back((row.*field).toStdString());
    }
    return texts;
}

core::LookValues looks_of(const lib::SharesWindow& window)
{
    return lib::read_window_looks(lib::root_looks_object(window.window()));
}

// The looks a window takes from the settings records used here, each with the status line's resting colour in them.
// The default green theme with yellow folders:
const core::LookValues green_looks{.main_button_style = 2,
    .dark = false,
    .theme_number = 7,
    .hue_shift = 0.0F,
    .accent_hue_shift = 75.0F,
    .accent_saturation_factor = 0.12F,
    .accent_value_factor = 1.0F,
    .saturation_factor = 1.0F,
    .button_style = 2,
    .dim_light_backgrounds = false,
    .light_saturation_factor = 1.0F,
    .value_factor = 1.0F};
const QColor green_status{220, 238, 226};
// Blue with pastel purple folders:
const core::LookValues blue_looks{.main_button_style = 2,
    .dark = false,
    .theme_number = 5,
    .hue_shift = 72.0F,
    .accent_hue_shift = 75.0F,
    .accent_saturation_factor = 0.12F,
    .accent_value_factor = 1.0F,
    .saturation_factor = 0.75F,
    .button_style = 2,
    .dim_light_backgrounds = false,
    .light_saturation_factor = 1.3F,
    .value_factor = 1.0F};
const QColor blue_status{220, 229, 238};
// Pastel orange, whose folders follow the theme:
const core::LookValues orange_looks{.main_button_style = 2,
    .dark = false,
    .theme_number = 6,
    .hue_shift = -112.0F,
    .accent_hue_shift = 75.0F,
    .accent_saturation_factor = 0.12F,
    .accent_value_factor = 1.0F,
    .saturation_factor = 0.45F,
    .button_style = 2,
    .dim_light_backgrounds = false,
    .light_saturation_factor = 1.2F,
    .value_factor = 1.0F};
const QColor orange_status{238, 233, 228};
// Silver with yellow folders:
const core::LookValues silver_looks{.main_button_style = 2,
    .dark = false,
    .theme_number = 7,
    .hue_shift = 75.0F,
    .accent_hue_shift = 75.0F,
    .accent_saturation_factor = 0.12F,
    .accent_value_factor = 1.0F,
    .saturation_factor = 0.12F,
    .button_style = 2,
    .dim_light_backgrounds = false,
    .light_saturation_factor = 1.0F,
    .value_factor = 1.0F};
const QColor silver_status{236, 237, 238};

core::Settings settings_with(const std::string& theme, const std::string& folder)
{
    core::Settings settings = core::default_look_settings();
    settings.theme = theme;
    settings.folder = folder;
    return settings;
}

/// The status line's resting background, a themed colour.
QColor status_line_colour(const lib::SharesWindow& window)
{
    const auto* line = window.window()->findChild<QQuickItem*>(QStringLiteral("status_line"));
    return line ? line->property("color").value<QColor>() : QColor();
}

class SharesWindowFlowsTest : public ::testing::Test
{
protected:
    /// A window on the sample network (or the real one with `data_folder`), set up at `place`.
    void open(bool live = false,
        std::optional<std::filesystem::path> data_folder = std::nullopt,
        core::BrowsePlace place = {})
    {
        app = std::make_shared<lib::AppState>();
        app->start.real_network = live;
        app->start.data_folder = std::move(data_folder);
        app->shares.browser.computer_list = sample_computers();
        QString error;
        window = lib::SharesWindow::create(&error);
        ASSERT_TRUE(window) << error.toStdString();
        session = lib::set_up_shares_window(*window, app, place, live);
    }

    [[nodiscard]] std::string key() const
    {
        return lib::place_key(session->browse.current);
    }

    [[nodiscard]] std::vector<std::string> names() const
    {
        return column(window->items(), &lib::ShareItemRow::name_text);
    }

    std::shared_ptr<lib::AppState> app;
    std::unique_ptr<lib::SharesWindow> window;
    std::shared_ptr<lib::SharesWindowSession> session;
};

TEST_F(SharesWindowFlowsTest, PlacesListingsAndNavigationOnTheSampleNetwork)
{
    open();
    EXPECT_EQ(window->window()->title(), QStringLiteral("Zorvik Shares - ") + network_title);
    EXPECT_TRUE(window->at_network_list());
    EXPECT_FALSE(window->can_go_up());
    EXPECT_EQ(window->hint_text(), QStringLiteral("Double-click a computer to see the folders it shares"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Old Media Box", "ZimaOS Server", "Study (this computer)"}));
    EXPECT_EQ(column(window->items(), &lib::ShareItemRow::detail_text),
        (std::vector<std::string>{"2 shared folders", "1 shared folder", "1 shared folder"}));
    EXPECT_EQ(column(window->items(), &lib::ShareItemRow::second_text),
        (std::vector<std::string>{"nas", "server", "this-pc"}));
    EXPECT_EQ(window->version_text(), QStringLiteral("1.0.3.52"));
    ASSERT_TRUE(window->sidebar_rows());
    EXPECT_EQ(window->sidebar_rows()->rows().front().label, network_title);

    window->invoke_open_item(0);
    EXPECT_EQ(window->hint_text(), QStringLiteral("Shares on your network  \u203A  Old Media Box"));
    EXPECT_EQ(window->place_title(), QStringLiteral("Old Media Box"));
    EXPECT_TRUE(window->on_other_computer());
    EXPECT_EQ(window->status_text(),
        QStringLiteral("Only the folders open to everyone are listed. Press Sign in to see more."));
    EXPECT_EQ(column(window->items(), &lib::ShareItemRow::detail_text),
        (std::vector<std::string>{"Shared folder", "Songs"}));

    window->invoke_open_item(0);
    EXPECT_EQ(window->place_title(), QStringLiteral("Movies on Old Media Box"));
    EXPECT_EQ(window->hint_text(), QStringLiteral("Old Media Box \u203A Movies"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Albums", "Podcasts", "playlist.m3u", "Summer mix.mp3"}));
    EXPECT_EQ(column(window->items(), &lib::ShareItemRow::detail_text),
        (std::vector<std::string>{"Folder", "Folder", "2 KB", "7.0 MB"}));
    EXPECT_TRUE(window->can_go_up());
    ASSERT_TRUE(window->path_parts());
    EXPECT_EQ(window->path_parts()->rows().size(), 3U);
    EXPECT_EQ(window->path_parts()->rows().back().first, QString::fromStdString("192.168.1.20" + us + "Movies"));

    window->invoke_open_item(0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Track 01.mp3", "Track 02.mp3"}));
    window->invoke_go_up();
    EXPECT_EQ(key(), "192.168.1.20" + us + "Movies");
    window->invoke_go_up();
    EXPECT_EQ(key(), "192.168.1.20") << "the top of a share opened from its computer goes up to it";
    window->invoke_go_back();
    window->invoke_go_back();
    EXPECT_EQ(key(), "192.168.1.20" + us + "Movies" + us + "Albums");
    window->invoke_go_forward();
    EXPECT_EQ(key(), "192.168.1.20" + us + "Movies");
    EXPECT_TRUE(window->can_go_forward());
    window->invoke_open_item(99);
    EXPECT_EQ(key(), "192.168.1.20" + us + "Movies") << "a row past the end opens nothing";

    struct Typed {
        const char* name;
        QString text;
        std::string key;
        bool found;
    };
    const std::string movies = "192.168.1.20" + us + "Movies";
    const Typed typed[] = {
        {"network first", network_title, "", true},
        {"smb address", QStringLiteral("smb://192.168.1.20/Movies"), movies, true},
        {"capital prefix", QStringLiteral("SMB://192.168.1.20/Movies"), movies, true},
        {"backslash form", QStringLiteral("\\\\192.168.1.20\\Movies"), movies, true},
        {"path bar form", QStringLiteral("192.168.1.20 \u203A Movies"), movies, true},
        {"mixed-case prefix names nothing", QStringLiteral("Smb://192.168.1.20/Movies"), movies, false},
    };
    window->invoke_go_to_address(network_title);
    for (const auto& c : typed) {
        SCOPED_TRACE(c.name);
        window->set_list_message(QString());
        window->invoke_go_to_address(c.text);
        EXPECT_EQ(key(), c.key);
        EXPECT_EQ(window->list_message().isEmpty(), c.found);
        if (!c.found) {
            EXPECT_EQ(window->list_message(),
                QStringLiteral("That place was not found. Try the computer, then the shared folder, then the "
                               "folders inside, for example smb://192.168.1.20/Movies."));
        }
    }
    window->invoke_fill_address();
    EXPECT_EQ(window->address_text(), QStringLiteral("smb://192.168.1.20/Movies"));

    window->set_busy(true);
    window->invoke_go_to_address(QStringLiteral("smb://192.168.1.40/Backups"));
    window->invoke_open_path_part(QString());
    window->invoke_open_sidebar_place(QString());
    EXPECT_EQ(key(), movies) << "no place change while busy";
    window->set_busy(false);

    struct Pick {
        const char* name;
        int row;
        bool toggle;
        std::vector<bool> picked;
    };
    const Pick picks[] = {
        {"one row", 1, false, {false, true, false, false}},
        {"toggle adds", 3, true, {false, true, false, true}},
        {"toggle removes", 1, true, {false, false, false, true}},
        {"plain click picks only it", 2, false, {false, false, true, false}},
        {"background clears", -1, false, {false, false, false, false}},
    };
    const auto picked_rows = [&] {
        std::vector<bool> picked;
        for (const auto& row : window->items()->rows())
            picked.push_back(row.flag_three);
        return picked;
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.name);
        window->invoke_select_item(p.row, p.toggle);
        EXPECT_EQ(picked_rows(), p.picked);
        EXPECT_EQ(window->selected_count(), static_cast<int>(std::count(p.picked.begin(), p.picked.end(), true)));
    }
    window->invoke_select_all();
    EXPECT_EQ(picked_rows(), (std::vector<bool>{true, true, true, true})) << "select all picks every row";
    EXPECT_EQ(window->selected_count(), 4);
    window->invoke_select_item(0, false);
    lib::show_shares_items(*window, lib::share_item_rows(lib::sample_folder_items(true)));
    EXPECT_EQ(window->selected_count(), 1) << "an equal listing keeps the pick";
    auto fewer = lib::sample_folder_items(true);
    fewer.erase(fewer.begin());
    lib::show_shares_items(*window, lib::share_item_rows(fewer));
    EXPECT_EQ(window->selected_count(), 0) << "a picked name that is gone is no longer picked";
}

TEST_F(SharesWindowFlowsTest, SignInTabsAndSidebar)
{
    open();
    window->invoke_open_sign_in();
    EXPECT_FALSE(window->sign_in_open()) << "the network list has no computer to sign in to";
    window->invoke_open_item(0);
    window->invoke_open_sign_in();
    EXPECT_TRUE(window->sign_in_open());
    EXPECT_EQ(window->sign_in_computer(), QStringLiteral("Old Media Box"));
    EXPECT_TRUE(window->sign_in_remember());

    window->invoke_sign_in(window->sign_in_computer(),
        QString(),
        QStringLiteral("al\"ice"),
        QStringLiteral("pw"),
        false);
    window->invoke_sign_in(window->sign_in_computer(),
        QString(),
        QStringLiteral("  alice "),
        QStringLiteral("pw"),
        true);
    EXPECT_FALSE(window->sign_in_open());
    EXPECT_EQ(window->signed_in_user(), QStringLiteral("alice"));
    EXPECT_TRUE(window->status_text().isEmpty());
    EXPECT_EQ(names(), (std::vector<std::string>{"Documents", "Pictures", "Users", "Backups"}));
    EXPECT_EQ(app->shares.browser.remembered_sign_ins.at("192.168.1.20").user, "alice");
    EXPECT_FALSE(app->shares.refresh_keeps_place) << "the refresh took the flag";

    window->invoke_open_item(1);
    window->invoke_sign_out();
    EXPECT_EQ(key(), "192.168.1.20") << "signing out inside a share goes back to its computer";
    EXPECT_FALSE(window->can_go_back());
    EXPECT_TRUE(window->signed_in_user().isEmpty());
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(window->list_message(),
        QStringLiteral("This computer needs a password to list its shared folders. Press Sign in above."));

    window->invoke_go_up();
    EXPECT_EQ(window->place_title(), network_title);
    EXPECT_EQ(column(window->items(), &lib::ShareItemRow::detail_text).front(), "Needs a password");

    // Tabs: up to three, each titled by its place.
    auto titles = [&] {
        std::vector<std::string> texts;
        for (const auto& row : window->tab_titles()->rows())
            texts.push_back(row.text.toStdString());
        return texts;
    };
    EXPECT_EQ(titles(), (std::vector<std::string>{"Network"}));
    window->invoke_new_tab();
    window->invoke_open_item(1);
    window->invoke_new_tab();
    window->invoke_new_tab();
    EXPECT_EQ(session->tabs.size(), 3U) << "a fourth tab is not made";
    EXPECT_EQ(titles(), (std::vector<std::string>{"Network", "ZimaOS Server", "ZimaOS Server"}));
    EXPECT_EQ(window->current_tab(), 2);
    window->invoke_switch_tab(0);
    EXPECT_EQ(key(), "");
    EXPECT_EQ(window->current_tab(), 0);
    window->invoke_close_tab(0);
    EXPECT_EQ(session->tabs.size(), 2U);
    EXPECT_EQ(window->current_tab(), 0) << "closing the current first tab shows the next, which becomes the first";
    EXPECT_EQ(key(), "192.168.1.40");
    window->invoke_close_tab(5);
    window->invoke_close_tab(1);
    window->invoke_close_tab(0);
    EXPECT_EQ(session->tabs.size(), 1U) << "the last tab stays";

    // The sidebar opens the way to the place and lists the folders of the expanded share.
    app->shares.browser.computer_list = sample_computers();
    window->invoke_go_to_address(QStringLiteral("smb://192.168.1.20/Movies/Albums"));
    EXPECT_EQ(key(), "192.168.1.20" + us + "Movies" + us + "Albums");
    auto labels = [&] {
        std::vector<std::string> texts;
        for (const auto& row : window->sidebar_rows()->rows())
            texts.push_back(row.label.toStdString());
        return texts;
    };
    const std::vector<std::string> expected{network_title.toStdString(),
        "Old Media Box",
        "Movies",
        "Albums",
        "Podcasts",
        "Music",
        "ZimaOS Server",
        "Study (this computer)"};
    EXPECT_TRUE(test::wait_until([&] {
        return labels() == expected;
    }));
    EXPECT_EQ(labels(), expected);
    EXPECT_TRUE(window->sidebar_rows()->rows()[3].selected);
}

// A computer that did not accept its saved sign-in says so on its tile and inside, lists what a guest sees, and
// drops the mark once the user signs in.
TEST_F(SharesWindowFlowsTest, ARefusedSavedSignInShowsOnTheTileAndInside)
{
    app = std::make_shared<lib::AppState>();
    app->shares.browser.computer_list = sample_computers();
    core::ComputerEntry& refused = app->shares.browser.computer_list[0];
    refused.saved_sign_in_refused = true;
    refused.note = core::share_computer_note(true, true);
    QString error;
    window = lib::SharesWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    session = lib::set_up_shares_window(*window, app, {}, false);
    const auto details = [this] {
        return column(window->items(), &lib::ShareItemRow::detail_text);
    };
    EXPECT_EQ(details(),
        (std::vector<std::string>{"Saved sign-in not accepted", "1 shared folder", "1 shared folder"}));

    window->invoke_open_item(0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Movies", "Music"})) << "what a guest sees is listed";
    EXPECT_EQ(window->status_text(),
        QStringLiteral("The saved sign-in for this computer was not accepted. Only the folders open to everyone are "
                       "listed."));
    EXPECT_TRUE(window->list_message().isEmpty());
    window->invoke_go_up();
    window->invoke_open_item(1);
    EXPECT_EQ(window->status_text(),
        QStringLiteral("Only the folders open to everyone are listed. Press Sign in to see more."))
        << "another computer says nothing of it";

    window->invoke_go_up();
    window->invoke_open_item(0);
    window->invoke_open_sign_in();
    window->invoke_sign_in(window->sign_in_computer(), QString(), QStringLiteral("alice"), QStringLiteral("pw"), false);
    EXPECT_FALSE(window->sign_in_open());
    EXPECT_TRUE(window->status_text().isEmpty());
    EXPECT_FALSE(app->shares.browser.computer_list[0].saved_sign_in_refused);
    window->invoke_go_up();
    EXPECT_EQ(details().front(), "4 shared folders");
}

TEST_F(SharesWindowFlowsTest, StoredViewOnlyOnTheRealNetwork)
{
    store_test::TempFolder folder;
    const auto file = folder.path() / "shares-window.txt";
    auto read = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    {
        std::ofstream(file, std::ios::binary) << "view=3\ntree=false\n";
    }
    open(false, folder.path());
    EXPECT_EQ(window->view_mode(), 1) << "the sample network does not read it";
    EXPECT_TRUE(window->sidebar_visible());
    window->invoke_save_view(4, true);
    EXPECT_EQ(read(), "view=3\ntree=false\n") << "nor write it";

    session.reset();
    window.reset();
    open(true, folder.path());
    EXPECT_EQ(window->view_mode(), 3);
    EXPECT_FALSE(window->sidebar_visible());
    window->invoke_save_view(2, false);
    EXPECT_EQ(read(), "view=2\ntree=false\n");
    window->invoke_save_view(0, true);
    EXPECT_EQ(read(), "view=0\ntree=true\n");
}

TEST_F(SharesWindowFlowsTest, ShareAFolderGoesToTheRunningCopy)
{
    store_test::TempFolder runtime;
    std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
    test::ScopedEnv runtime_dir("XDG_RUNTIME_DIR", runtime.path().string());
    lib::HandoffListener listener;
    ASSERT_TRUE(listener.start()) << "without a listener the request would start a second program";
    QSignalSpy share(&listener, &lib::HandoffListener::share_requested);
    open();
    window->invoke_share_a_folder();
    EXPECT_TRUE(test::wait_until([&] {
        return share.count() == 1;
    }));
}

TEST_F(SharesWindowFlowsTest, FolderWindowTakesTheMainWindowsLooksAndKnowsPasteAtOnce)
{
    QString error;
    const std::unique_ptr<lib::MainWindow> main_window = lib::MainWindow::create(&error);
    ASSERT_TRUE(main_window) << error.toStdString();
    app = std::make_shared<lib::AppState>();
    app->start.real_network = false;
    app->shares.browser.computer_list = sample_computers();
    core::BrowsePlace movies;
    movies.computer_key = "192.168.1.20";
    movies.computer_label = "Old Media Box";
    movies.address = "192.168.1.20";
    movies.share = "Movies";
    movies.level = 2;

    struct Case {
        const char* name;
        lib::WindowSettings settings;
        core::LookValues looks;
        QColor status_colour;
        bool fetch_running;
    };
    const auto with = [](std::string theme, std::string folder, std::string buttons, bool bright_eye) {
        lib::WindowSettings settings;
        settings.theme = std::move(theme);
        settings.folder = std::move(folder);
        settings.buttons = std::move(buttons);
        settings.bright_eye = bright_eye;
        return settings;
    };
    core::LookValues strong_orange = orange_looks;
    strong_orange.button_style = 1;
    core::LookValues protected_silver = silver_looks;
    protected_silver.button_style = 3;
    protected_silver.dim_light_backgrounds = true;
    const Case cases[] = {
        {"blue theme with pastel purple folders, Paste waiting for fetched files",
            with("blue", "pastel-purple", "pastel", false),
            blue_looks,
            blue_status,
            true},
        {"pastel orange theme whose folders follow it, strong buttons, nothing to paste",
            with("pastel-orange", "", "strong", false),
            strong_orange,
            orange_status,
            false},
        {"silver theme with yellow folders and eye protection",
            with("silver", "yellow", "silver", true),
            protected_silver,
            QColor(198, 199, 200),
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lib::apply_window_looks(*main_window, c.settings);
        app->shares.clipboard_fetch_running = c.fetch_running;
        const auto before = main_window->findChildren<lib::SharesWindow*>(Qt::FindDirectChildrenOnly).size();
        lib::open_folder_window(*main_window, app, movies);
        const auto opened = main_window->findChildren<lib::SharesWindow*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(opened.size(), before + 1) << main_window->notice_text().toStdString();
        const lib::SharesWindow& folder_window = *opened.back();
        EXPECT_TRUE(folder_window.window()->isVisible());
        EXPECT_EQ(main_window->looks(), c.looks);
        EXPECT_EQ(looks_of(folder_window), main_window->looks()) << "the same looks as the main window";
        EXPECT_EQ(status_line_colour(folder_window), c.status_colour);
        EXPECT_EQ(folder_window.can_paste(), c.fetch_running) << "known before the first paste-check tick";
    }
}

TEST_F(SharesWindowFlowsTest, StoredLooksAndTheSettingsFileFollow)
{
    namespace fs = std::filesystem;
    open();
    lib::apply_stored_look_theme(*window, std::nullopt);
    lib::follow_settings_file(session);
    EXPECT_EQ(looks_of(*window), green_looks) << "the sample network's looks";
    EXPECT_FALSE(session->settings_seen) << "the sample network has no settings file to follow";
    EXPECT_FALSE(session->settings_follow_timer);
    session.reset();
    window.reset();

    store_test::TempFolder folder;
    const fs::path file = core::settings_path(folder.path());
    store_test::write_bytes(file, core::settings_to_json(settings_with("blue", "pastel-purple")));
    const fs::file_time_type first_written = fs::last_write_time(file);
    open(true, folder.path());
    lib::apply_stored_look_theme(*window, folder.path());
    lib::follow_settings_file(session);
    EXPECT_EQ(looks_of(*window), blue_looks);
    EXPECT_EQ(status_line_colour(*window), blue_status);
    ASSERT_TRUE(session->settings_follow_timer);
    EXPECT_TRUE(session->settings_follow_timer->isActive());
    EXPECT_EQ(session->settings_follow_timer->interval(), 800);

    enum class Change { None, Write, WriteKeepingTheTime, Remove };
    struct Step {
        const char* name;
        Change change;
        std::string bytes;
        bool applied;
        core::LookValues looks;
        QColor status_colour;
    };
    const Step steps[] = {
        {"an unchanged file is not read again", Change::None, "", false, blue_looks, blue_status},
        {"another theme is taken on the next tick",
            Change::Write,
            core::settings_to_json(settings_with("pastel-orange", "")),
            true,
            orange_looks,
            orange_status},
        {"new bytes with the same last-write time are not read",
            Change::WriteKeepingTheTime,
            core::settings_to_json(settings_with("green", "")),
            false,
            orange_looks,
            orange_status},
        {"a damaged file gives the default colours",
            Change::Write,
            "{\"theme\": \"gre",
            true,
            green_looks,
            green_status},
        {"a removed file gives the default colours", Change::Remove, "", true, green_looks, green_status},
        {"a file written again is taken",
            Change::Write,
            core::settings_to_json(settings_with("silver", "yellow")),
            true,
            silver_looks,
            silver_status},
        {"a file from before the current looks takes the new colours",
            Change::Write,
            R"({"look_version": 1, "theme": "blue", "folder": "pastel-blue"})",
            true,
            green_looks,
            green_status},
    };
    fs::file_time_type written = first_written;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.change == Change::Remove) {
            fs::remove(file);
        } else if (step.change != Change::None) {
            store_test::write_bytes(file, step.bytes);
            // Explicit times: two writes within one clock tick of the file system would share one.
            if (step.change == Change::Write)
                written += std::chrono::seconds(10);
            fs::last_write_time(file, written);
        }
        EXPECT_EQ(lib::follow_settings_tick(*session), step.applied);
        EXPECT_EQ(looks_of(*window), step.looks);
        EXPECT_EQ(status_line_colour(*window), step.status_colour);
    }
}

} // namespace
