#include "core/checks/firewall_answers.h"
#include "core/devices/device_list.h"
#include "core/link/link_group_ops.h"
#include "core/link/link_password.h"
#include "core/link/link_state.h"
#include "lib/app/application.h"
#include "lib/devices/alert_announcer.h"
#include "main_window_fixture.h"
#include "support/event_wait.h"
#include "support/scoped_env.h"

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace
{

using ui_test::demo_options;
using ui_test::MainWindowTest;

std::set<std::string> timer_names(const lib::AppState& app)
{
    std::set<std::string> names;
    for (const auto& timer : app.timers)
        names.insert(timer->objectName().toStdString());
    return names;
}

void write_file(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

void write_file_in(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    write_file(path, text);
}

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Every file and folder under `root` with its contents, to compare before and after.
std::map<std::string, std::string> file_tree(const std::filesystem::path& root)
{
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        tree[std::filesystem::relative(entry.path(), root).string()] =
            entry.is_regular_file() ? read_file(entry.path()) : std::string("folder");
    return tree;
}

using ApplicationStart = MainWindowTest;

TEST_F(ApplicationStart, DemoShowsTheSampleNetworkOnTheStatusPage)
{
    const auto app = lib::start_application(*window, demo_options()).value.value();
    ASSERT_TRUE(app->link.link_state);
    EXPECT_EQ(app->link.link_state->records, app->shared_config) << "one configuration for the UI and the Link";
    const core::DeviceList sample = core::build_demo_network();
    int devices = 0;
    int online = 0;
    for (const auto& entry : sample.devices) {
        if (entry.kind == "internet")
            continue;
        ++devices;
        online += entry.online ? 1 : 0;
    }
    EXPECT_EQ(window->main_page(), 3);
    EXPECT_FALSE(window->task_open());
    EXPECT_EQ(window->network_name().toStdString(), sample.network_label);
    EXPECT_EQ(window->connected(), sample.connected);
    EXPECT_EQ(window->device_count(), devices);
    EXPECT_EQ(window->online_count(), online);
    EXPECT_EQ(text_of("network_name_label").toStdString(), sample.network_label);
    EXPECT_EQ(app->checks.public_address, "203.0.113.25");
    EXPECT_TRUE(window->notice_text().isEmpty());
    // Seven themes; the folders may also wear yellow, which is no theme.
    EXPECT_EQ(window->theme_choices()->rowCount(), 7);
    EXPECT_EQ(window->folder_style_choices()->rowCount(), 8);
    EXPECT_EQ(window->folder_style_choices()->rows().back().colour_id, QStringLiteral("yellow"));

    // The two sample computers, and the sample records under the current network's key.
    const auto peers = core::list_peers(*app->link.link_state);
    ASSERT_EQ(peers.size(), 2U);
    EXPECT_EQ(peers[0].name, "Lounge Laptop");
    EXPECT_EQ(peers[1].name, "Office PC");
    {
        std::lock_guard lock(app->shared_config->lock);
        const auto& network =
            app->shared_config->config.networks.at(core::network_key_of_entries(app->devices.entries));
        EXPECT_EQ(network.devices.at("10:fe:ed:00:11:22").name, std::optional<std::string>("Home Router"));
        EXPECT_EQ(network.devices.at("10:fe:ed:00:11:22").by, "demo");
        EXPECT_TRUE(network.devices.at("9c:3d:cf:10:20:30").trusted);
        EXPECT_TRUE(network.devices.at("5c:cf:7f:99:88:77").intruder);
        EXPECT_EQ(network.reports.at("Office PC").alerts.size(), 2U);
        EXPECT_EQ(network.reports.at("Lounge Laptop").alerts.size(), 1U);
    }

    // Demo mode: no scan, firewall or Link search timer; a password set for the run still runs out on screen.
    EXPECT_EQ(timer_names(*app),
        (std::set<std::string>{"animation_timer",
            "view_refresh_timer",
            "join_status_timer",
            "join_list_timer",
            "admin_status_timer"}));
}

TEST_F(ApplicationStart, DemoSwitchesAndIconsWriteNothingInTheHomeFolder)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::filesystem::path home = scratch.path().toStdString();
    write_file_in(home / ".config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    std::filesystem::create_directories(home / "Desktop");
    test::ScopedEnv home_env("HOME", home.string());
    test::ScopedEnv config("XDG_CONFIG_HOME", (home / ".config").string());
    test::ScopedEnv data("XDG_DATA_HOME", (home / ".local" / "share").string());
    const auto before = file_tree(home);

    const auto app = lib::start_application(*window, demo_options()).value.value();
    lib::wire_alert_switches(*window, app->switches, false);
    lib::wire_restore_shortcuts(*window, false);
    for (int page = 0; page < 7; ++page) {
        window->set_main_page(page);
        QCoreApplication::processEvents();
    }
    window->invoke_start_at_login_changed(true);
    EXPECT_TRUE(window->start_at_login()) << "the switch moves in memory";
    window->set_notice_text(QString());
    window->invoke_desktop_icons_requested();
    ASSERT_TRUE(test::wait_until([&] {
        return !window->notice_text().isEmpty();
    }));
    // The menu entries and their icons are planned only where the system holds no entries of its own.
    const std::string notice = window->notice_text().toStdString();
    EXPECT_TRUE(notice.starts_with("Nothing was made: this is the sample network. Outside it, this writes ")) << notice;
    EXPECT_TRUE(notice.ends_with(" 2 desktop icons in " + (home / "Desktop").string() + ".")) << notice;

    EXPECT_EQ(file_tree(home), before);
}

TEST_F(ApplicationStart, DemoOfflineCountIsWhatTheSwitchShows)
{
    const auto app = lib::start_application(*window, demo_options()).value.value();
    const auto offline_rows = [&] {
        const auto& rows = window->network_devices()->rows();
        return std::count_if(rows.begin(), rows.end(), [](const lib::DeviceInfo& row) {
            return row.group_index != -1 && !row.is_online;
        });
    };
    const int counted = window->offline_device_count();
    EXPECT_EQ(offline_rows(), 1) << "the sample network shows one offline device of its own";
    window->invoke_show_offline_changed(true);
    EXPECT_EQ(offline_rows(), counted) << "the count named the devices the switch shows";
    EXPECT_EQ(window->offline_device_count(), counted);
    EXPECT_GT(counted, 1) << "the history's devices are counted too";
}

TEST_F(ApplicationStart, HandlersDoNothingOnceTheStateIsGone)
{
    auto app = lib::start_application(*window, demo_options()).value.value();
    window->invoke_theme_chosen(QStringLiteral("blue"));
    EXPECT_EQ(window->theme_name(), QStringLiteral("blue"));
    app.reset();
    window->invoke_theme_chosen(QStringLiteral("pastel-green"));
    EXPECT_EQ(window->theme_name(), QStringLiteral("blue"));
}

TEST_F(ApplicationStart, LookChoicesAreStoredCanonicallyAndSaved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    lib::StartOptions options = demo_options();
    options.data_folder = std::filesystem::path(dir.path().toStdString());
    const auto app = lib::start_application(*window, options).value.value();

    window->invoke_theme_chosen(QStringLiteral("no-such-theme"));
    EXPECT_EQ(app->settings.theme, "silver");
    window->invoke_folder_style_chosen(QStringLiteral("yellow"));
    EXPECT_EQ(app->settings.folder, "yellow");
    window->invoke_button_style_chosen(1);
    EXPECT_EQ(window->looks().button_style, 1);
    const std::string saved = read_file(*options.data_folder / "settings.json");
    EXPECT_NE(saved.find("\"buttons\": \"strong\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"theme\": \"silver\""), std::string::npos) << saved;

    window->invoke_looks_reset();
    EXPECT_EQ(app->settings.theme, "green");
    EXPECT_EQ(window->looks().button_style, 2);
}

TEST_F(ApplicationStart, DamagedLinkFilesAreMovedAsideWithTheirNotice)
{
    struct Case {
        const char* name;
        bool identity_damaged;
        bool peers_damaged;
        const char* notice;
    };
    const Case cases[] = {
        {"identity damaged", true, false, core::identity_damaged_notice.data()},
        {"peer book damaged", false, true, core::peers_damaged_notice.data()},
        {"both damaged: the peer book's notice wins", true, true, core::peers_damaged_notice.data()},
        {"nothing damaged", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::filesystem::path folder(dir.path().toStdString());
        if (c.identity_damaged)
            write_file(folder / "identity.json", "not an identity {");
        if (c.peers_damaged)
            write_file(folder / "peers.json", "[1, 2, 3]");

        lib::StartOptions options = demo_options();
        options.data_folder = folder;
        window->set_notice_text(QString());
        const auto app = lib::start_application(*window, options).value.value();

        EXPECT_EQ(window->notice_text().toStdString(), c.notice);
        EXPECT_EQ(std::filesystem::exists(folder / "identity.json.bad"), c.identity_damaged);
        EXPECT_EQ(std::filesystem::exists(folder / "peers.json.bad"), c.peers_damaged);
        if (c.identity_damaged) {
            EXPECT_EQ(read_file(folder / "identity.json.bad"), "not an identity {");
        }
        EXPECT_TRUE(std::filesystem::exists(folder / "identity.json")) << "a new identity is saved";
        // With a data folder the sample computers are not added.
        EXPECT_TRUE(core::list_peers(*app->link.link_state).empty());
    }
}

TEST_F(ApplicationStart, DamagedStoresAreKeptAsBadBeforeAnythingIsSavedOverThem)
{
    struct Case {
        const char* name;
        const char* file;
        std::string damaged;
        // What the running program later saves there (a Link exchange, a firewall answer, a new Link password).
        std::function<void(lib::AppState&, const std::filesystem::path&)> save;
    };
    const Case cases[] = {
        {"group.json, saved after a Link exchange",
            "group.json",
            "{\"version\": 1, \"group\": {\"id\": \"g1\", \"name\": \"Ho",
            [](lib::AppState& app, const std::filesystem::path&) {
                core::save_group_state(*app.link.link_state);
            }},
        {"group.json of an unknown version",
            "group.json",
            "{\"version\": 7}",
            [](lib::AppState& app, const std::filesystem::path&) {
                core::save_group_state(*app.link.link_state);
            }},
        {"firewall.json",
            "firewall.json",
            "{\"answer\": ",
            [](lib::AppState&, const std::filesystem::path& path) {
                core::firewall_answers_save({"declined", std::nullopt}, path);
            }},
        {"link-password.json",
            "link-password.json",
            "\x01\x02 not a password",
            [](lib::AppState&, const std::filesystem::path& path) {
                EXPECT_EQ(core::link_password_save(path, "harbour-lights"), std::nullopt);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::filesystem::path folder(dir.path().toStdString());
        const std::filesystem::path path = folder / c.file;
        write_file(path, c.damaged);

        lib::StartOptions options = demo_options();
        options.data_folder = folder;
        const auto app = lib::start_application(*window, options).value.value();
        c.save(*app, path);

        EXPECT_EQ(read_file(path.string() + ".bad"), c.damaged) << "the damaged file is kept whole";
        EXPECT_TRUE(std::filesystem::exists(path)) << "the new content is saved";
        EXPECT_NE(read_file(path), c.damaged);
    }
}

TEST_F(ApplicationStart, EveryLookValueWrongInSettingsGivesTheDefaults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder(dir.path().toStdString());
    write_file(folder / "settings.json",
        R"({"theme": 7, "pad": ["x"], "folder": null, "buttons": {}, "main_buttons": -1,
            "bright_eye": "yes", "map_bg": 3, "stars_anim": "on", "look_version": "two"})");
    lib::StartOptions options = demo_options();
    options.data_folder = folder;
    const auto app = lib::start_application(*window, options).value.value();

    const core::LookValues looks = window->looks();
    EXPECT_EQ(looks.button_style, 2);
    EXPECT_EQ(looks.main_button_style, 2);
    EXPECT_FALSE(looks.dark);
    EXPECT_FALSE(looks.dim_light_backgrounds);
    EXPECT_FALSE(window->theme_name().isEmpty());
    EXPECT_EQ(window->main_page(), 3);
}

TEST_F(ApplicationStart, UnknownThemeInSettingsShowsSilver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder(dir.path().toStdString());
    write_file(folder / "settings.json", R"({"theme": "tartan", "look_version": 2})");
    lib::StartOptions options = demo_options();
    options.data_folder = folder;
    const auto app = lib::start_application(*window, options).value.value();
    EXPECT_EQ(window->theme_name(), QStringLiteral("silver"));
}

TEST_F(ApplicationStart, WindowSmallerThanItsMinimumStillShowsTheFrame)
{
    const auto app = lib::start_application(*window, demo_options()).value.value();
    resize(120, 80);
    window->show();
    QCoreApplication::processEvents();
    // A desktop keeps the window at its minimum size; where nothing does (here), the frame's fixed parts stay put:
    // the tiles keep their places, the status block does not slide over them, and the page keeps its header.
    EXPECT_EQ(window->window()->minimumSize(), QSize(900, 600));
    EXPECT_EQ(window->window()->size(), QSize(120, 80));
    const char* const tiles[] = {"nav_tile_Status",
        "nav_tile_Map",
        "nav_tile_Devices",
        "nav_tile_Shares",
        "nav_tile_Tasks",
        "nav_tile_Link",
        "nav_tile_Guide"};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(tiles[k]);
        ASSERT_NE(item(tiles[k]), nullptr);
        EXPECT_TRUE(item(tiles[k])->isVisible());
        EXPECT_EQ(ui_test::scene_rect(item(tiles[k])), QRectF(12 + 76 * k, 21, 68, 68));
    }
    ASSERT_NE(item("status_block"), nullptr);
    EXPECT_EQ(ui_test::scene_rect(item("status_block")), QRectF(552, 12, 340, 86));
    ASSERT_NE(item("header_bar"), nullptr);
    EXPECT_EQ(ui_test::scene_rect(item("header_bar")), QRectF(12, 108, 96, 30));
    ASSERT_NE(item("page_column"), nullptr);
    EXPECT_EQ(ui_test::scene_rect(item("page_column")).height(), 30) << "never shorter than its header";
    EXPECT_EQ(text_of("page_title"), QStringLiteral("Network Status"));
    EXPECT_EQ(window->main_page(), 3);
    window->hide();
}

} // namespace
