#include "core/install/linux_desktop.h"
#include "support/bench_skip.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

std::string read_desktop_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_desktop_file(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(LinuxDesktop, FavouriteListsPanelIdsAndTheLauncherPlace)
{
    struct FavouriteCase {
        const char* name;
        const char* printed;
        std::optional<std::string> list;
    };
    const FavouriteCase favourites[] = {
        {"an empty typed array", "@as []", "['zorvik-network-share.desktop']"},
        {"a list with entries",
            "['a.desktop', 'b.desktop']\n",
            "['a.desktop', 'b.desktop', 'zorvik-network-share.desktop']"},
        {"already there", "['zorvik-network-share.desktop']", std::nullopt},
        {"nothing printed", "  \n", std::nullopt},
        {"the marker alone", "@as ", std::nullopt},
        {"not a list", "nothing", std::nullopt},
    };
    for (const auto& c : favourites) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::add_favourite_entry(c.printed, "zorvik-network-share.desktop"), c.list);
    }

    EXPECT_EQ(core::read_panel_ids("1\r\n 2 \nx\n-3\n\n99999999999\n+4\n"), (std::vector<std::int32_t>{1, 2, -3, 4}));

    struct PlaceCase {
        const char* name;
        std::vector<std::int32_t> ids;
        bool task_list_found;
        std::int32_t task_list;
        std::vector<std::int32_t> placed;
    };
    const PlaceCase places[] = {
        {"before the task list", {1, 2, 3, 4}, true, 3, {1, 2, 13, 3, 4}},
        {"no task list: last", {1, 2, 3}, false, 0, {1, 2, 3, 13}},
        {"a task list not on the panel: last", {1, 2}, true, 7, {1, 2, 13}},
        {"an old copy of the id moves", {13, 1, 3}, true, 3, {1, 13, 3}},
    };
    for (const auto& c : places) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::place_launcher_id(c.ids, 13, c.task_list_found, c.task_list), c.placed);
    }
}

TEST(LinuxDesktop, MenuEntriesAndDesktopCopies)
{
    test::Standins bench;
    const fs::path system = bench.folder() / "system";
    const fs::path menu = bench.folder() / "menu";
    const fs::path desktop = bench.folder() / "desktop";
    // The program notes what it writes in its data folder: the bench's, not the user's who runs the tests.
    test::ScopedEnv home("HOME", (bench.folder() / "home").string());
    test::ScopedEnv config_home("XDG_CONFIG_HOME", std::nullopt);

    struct Case {
        const char* name;
        bool installed_in_system;
        int menu_count;
        bool menu_files_after;
    };
    const Case cases[] = {
        {"no system entries: both written", false, 2, true},
        {"system entries appear: the own copies go", true, 2, false},
        {"system entries and no own copies: nothing to do", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.installed_in_system) {
            write_desktop_file(system / "zorvik-network-manager.desktop",
                core::desktop_entry_text("zorvik-network-manager"));
            write_desktop_file(system / "zorvik-network-share.desktop",
                core::desktop_entry_text("zorvik-network-share"));
        }
        EXPECT_EQ(core::write_menu_entries(menu, {system}), c.menu_count);
        EXPECT_EQ(fs::exists(menu / "zorvik-network-share.desktop"), c.menu_files_after);
        if (c.menu_files_after) {
            EXPECT_EQ(read_desktop_file(menu / "zorvik-network-share.desktop"),
                "[Desktop Entry]\nType=Application\nName=Zorvik Shares\nGenericName=Shared folders on your network\n"
                "Comment=Browse the folders shared by the computers on your network\n"
                "Exec=zorvik-network-manager --shares\nIcon=zorvik-network-share\nCategories=Utility;\n"
                "Terminal=false\n");
        }
    }

    fs::create_directories(desktop);
    EXPECT_TRUE(core::copy_desktop_entries(desktop, {}, true).empty()) << "no sources, no copies";
    EXPECT_EQ(core::copy_desktop_entries(desktop, {menu, system}, false).size(), 2U);
    write_desktop_file(desktop / "zorvik-network-manager.desktop", "edited by hand");
    EXPECT_EQ(core::copy_desktop_entries(desktop, {system}, false).size(), 0U) << "existing copies stay";
    EXPECT_EQ(read_desktop_file(desktop / "zorvik-network-manager.desktop"), "edited by hand");
    EXPECT_EQ(core::copy_desktop_entries(desktop, {system}, true).size(), 2U);
    EXPECT_NE(read_desktop_file(desktop / "zorvik-network-manager.desktop"), "edited by hand");
}

// An entry made for a program that its name in PATH would not start names the program by its full path, quoted as
// the Desktop Entry rules ask.
TEST(LinuxDesktop, ExecLinesNameTheProgramByItsPathUnlessPathFindsIt)
{
    test::Standins bench;
    const fs::path build = bench.folder() / "my build $HOME 100%";
    write_desktop_file(build / "zorvik-network-manager", "program");
    const fs::path program = build / "zorvik-network-manager";
    const fs::path linked = bench.folder() / "bin" / "zorvik-network-manager";
    fs::create_directories(linked.parent_path());
    fs::create_symlink(program, linked);
    write_desktop_file(bench.folder() / "other" / "zorvik-network-manager", "another copy");

    struct Case {
        const char* name;
        std::optional<fs::path> running;
        std::optional<fs::path> found_in_path;
        std::string exec;
    };
    const std::string quoted = "\"" + bench.folder().string() + "/my build \\\\$HOME 100%%/zorvik-network-manager\"";
    const Case cases[] = {
        {"PATH finds this very program (through a link)", program, linked, "zorvik-network-manager"},
        {"PATH finds nothing: a build", program, std::nullopt, quoted},
        {"PATH finds another copy", program, bench.folder() / "other" / "zorvik-network-manager", quoted},
        {"the program's own path is unknown", std::nullopt, std::nullopt, "zorvik-network-manager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string exec = core::entry_exec_program_for(c.running, c.found_in_path);
        EXPECT_EQ(exec, c.exec);
        EXPECT_NE(core::desktop_entry_text("zorvik-network-share", exec).find("\nExec=" + exec + " --shares\n"),
            std::string::npos);
    }

    // What the menu gets from this very test program, which no folder of PATH holds.
    test::ScopedEnv path("PATH", (bench.folder() / "bin").string());
    test::ScopedEnv home("HOME", (bench.folder() / "home").string());
    test::ScopedEnv config_home("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(core::entry_exec_program().front(), '"');
    const fs::path menu = bench.folder() / "menu";
    EXPECT_EQ(core::write_menu_entries(menu, {}, quoted), 2);
    EXPECT_NE(read_desktop_file(menu / "zorvik-network-manager.desktop").find("\nExec=" + quoted + "\n"),
        std::string::npos);
}

TEST(LinuxDesktop, AddIconsWritesMenuEntriesAndExecutableDesktopCopies)
{
    test::Standins bench;
    const fs::path home = bench.folder() / "home";
    write_desktop_file(home / ".config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    test::ScopedEnv home_env("HOME", home.string());
    test::ScopedEnv data_home("XDG_DATA_HOME", std::nullopt);
    test::ScopedEnv config_home("XDG_CONFIG_HOME", std::nullopt);

    struct Case {
        const char* name;
        bool overwrite;
        int copies;
    };
    const Case cases[] = {{"first time", false, 2}, {"again, nothing missing", false, 0}, {"restore", true, 2}};
    const core::EntryIcons icons{"program picture", "shares picture"};
    const fs::path icon_folder = home / ".local" / "share" / "icons" / "hicolor" / "256x256" / "apps";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = core::add_linux_desktop_icons(c.overwrite, icons);
        ASSERT_EQ(outcome.desktop_copies, c.copies) << outcome.error;
        const fs::path copy = home / "Schreibtisch" / "zorvik-network-share.desktop";
        ASSERT_TRUE(fs::exists(copy));
        EXPECT_NE(fs::status(copy).permissions() & fs::perms::owner_exec, fs::perms::none);
        EXPECT_TRUE(fs::exists(home / ".local" / "share" / "applications" / "zorvik-network-manager.desktop"));
        // The menu entries name their icons; the icons are in the user's own icon theme folder.
        EXPECT_EQ(read_desktop_file(icon_folder / "zorvik-network-manager.png"), "program picture");
        EXPECT_EQ(read_desktop_file(icon_folder / "zorvik-network-share.png"), "shares picture");
        EXPECT_NE(read_desktop_file(copy).find("Icon=" + (icon_folder / "zorvik-network-share.png").string() + "\n"),
            std::string::npos)
            << "the desktop copy points at the icon file";
    }
}

// A link put where the program writes an entry, an icon or a desktop icon is never written through: the file it
// points at keeps what it holds, and a file it names that does not exist is not made.
TEST(LinuxDesktop, AddIconsNeverWritesThroughALink)
{
    struct Case {
        const char* name;
        // The place, under the bench's home.
        const char* place;
        bool target_exists;
        bool overwrite;
    };
    const Case cases[] = {
        {"menu entry, link to a file", ".local/share/applications/zorvik-network-manager.desktop", true, false},
        {"menu entry, dangling link", ".local/share/applications/zorvik-network-share.desktop", false, false},
        {"icon, link to a file", ".local/share/icons/hicolor/256x256/apps/zorvik-network-manager.png", true, false},
        {"icon, dangling link", ".local/share/icons/hicolor/256x256/apps/zorvik-network-share.png", false, false},
        {"desktop icon, link to a file", "Desktop/zorvik-network-manager.desktop", true, false},
        {"desktop icon, dangling link", "Desktop/zorvik-network-share.desktop", false, false},
        {"desktop icon, link to a file, restored", "Desktop/zorvik-network-manager.desktop", true, true},
        {"desktop icon, dangling link, restored", "Desktop/zorvik-network-share.desktop", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins bench;
        const fs::path home = bench.folder() / "home";
        test::ScopedEnv home_env("HOME", home.string());
        test::ScopedEnv data_home("XDG_DATA_HOME", std::nullopt);
        test::ScopedEnv config_home("XDG_CONFIG_HOME", std::nullopt);
        // The folder the link points into exists, so a write through a dangling link would make the file.
        const fs::path target = bench.folder() / "elsewhere" / "my-file";
        fs::create_directories(target.parent_path());
        if (c.target_exists)
            write_desktop_file(target, "mine");
        const fs::path place = home / c.place;
        fs::create_directories(place.parent_path());
        fs::create_symlink(target, place);

        const auto outcome = core::add_linux_desktop_icons(c.overwrite, {"program picture", "shares picture"});
        ASSERT_TRUE(outcome.desktop_copies) << outcome.error;
        if (c.target_exists) {
            EXPECT_EQ(read_desktop_file(target), "mine");
        } else {
            EXPECT_FALSE(fs::exists(target)) << "a file made through the link";
        }
        // The link stays, or the program's own file stands in its place: never a file reached through it.
        const auto status = fs::symlink_status(place);
        if (fs::is_symlink(status)) {
            EXPECT_EQ(fs::read_symlink(place), target);
        } else {
            EXPECT_TRUE(fs::is_regular_file(status));
        }
    }
}

// What the user changed in the files the program made stays when the icons are added again: the menu entries, an
// icon and a desktop icon keep the user's edit.
TEST(LinuxDesktop, AddIconsAgainKeepsTheUsersEdits)
{
    test::Standins bench;
    const fs::path home = bench.folder() / "home";
    test::ScopedEnv home_env("HOME", home.string());
    test::ScopedEnv data_home("XDG_DATA_HOME", std::nullopt);
    test::ScopedEnv config_home("XDG_CONFIG_HOME", std::nullopt);
    const core::EntryIcons icons{"program picture", "shares picture"};
    const auto first = core::add_linux_desktop_icons(false, icons);
    ASSERT_EQ(first.menu_entries, 2) << first.error;
    ASSERT_EQ(first.desktop_copies, 2);

    const fs::path menu = home / ".local" / "share" / "applications";
    const fs::path icon_folder = home / ".local" / "share" / "icons" / "hicolor" / "256x256" / "apps";
    std::vector<std::pair<fs::path, std::string>> edits;
    for (const fs::path& file : {menu / "zorvik-network-manager.desktop",
             menu / "zorvik-network-share.desktop",
             home / "Desktop" / "zorvik-network-share.desktop"})
        edits.emplace_back(file, read_desktop_file(file) + "NoDisplay=true\n");
    edits.emplace_back(icon_folder / "zorvik-network-share.png", "my own picture");
    for (const auto& [file, text] : edits)
        write_desktop_file(file, text);

    const auto again = core::add_linux_desktop_icons(false, icons);
    EXPECT_EQ(again.menu_entries, 0);
    EXPECT_EQ(again.desktop_copies, 0);
    for (const auto& [file, text] : edits)
        EXPECT_EQ(read_desktop_file(file), text) << file;
    EXPECT_EQ(read_desktop_file(icon_folder / "zorvik-network-manager.png"), "program picture");

    // Files the user removed come back; the edited ones still stay.
    fs::remove(icon_folder / "zorvik-network-manager.png");
    fs::remove(home / "Desktop" / "zorvik-network-manager.desktop");
    const auto third = core::add_linux_desktop_icons(false, icons);
    EXPECT_EQ(third.desktop_copies, 1);
    EXPECT_EQ(read_desktop_file(icon_folder / "zorvik-network-manager.png"), "program picture");
    for (const auto& [file, text] : edits)
        EXPECT_EQ(read_desktop_file(file), text) << file;
}

TEST(LinuxDesktop, IconsFollowXdgDataHomeAndThePlanWritesNothing)
{
    test::Standins bench;
    const fs::path home = bench.folder() / "home";
    const fs::path data = bench.folder() / "data";
    fs::create_directories(home);
    test::ScopedEnv home_env("HOME", home.string());
    test::ScopedEnv data_home("XDG_DATA_HOME", data.string());
    test::ScopedEnv config_home("XDG_CONFIG_HOME", std::nullopt);
    const fs::path icon_folder = data / "icons" / "hicolor" / "256x256" / "apps";
    EXPECT_EQ(core::user_icon_folder(), icon_folder);

    const core::LinuxIconsPlan plan = core::plan_linux_desktop_icons(false);
    ASSERT_TRUE(plan.error.empty()) << plan.error;
    EXPECT_EQ(plan.menu_entries,
        (std::vector<fs::path>{data / "applications" / "zorvik-network-manager.desktop",
            data / "applications" / "zorvik-network-share.desktop"}));
    EXPECT_EQ(plan.icons,
        (std::vector<fs::path>{icon_folder / "zorvik-network-manager.png", icon_folder / "zorvik-network-share.png"}));
    EXPECT_EQ(plan.desktop_copies,
        (std::vector<fs::path>{home / "Desktop" / "zorvik-network-manager.desktop",
            home / "Desktop" / "zorvik-network-share.desktop"}));
    EXPECT_FALSE(fs::exists(data)) << "planning makes nothing";
    EXPECT_TRUE(fs::is_empty(home));

    // An empty picture is not installed; the files written are the plan's.
    const auto outcome = core::add_linux_desktop_icons(false, {"program picture", ""});
    ASSERT_EQ(outcome.desktop_copies, 2) << outcome.error;
    EXPECT_TRUE(fs::exists(icon_folder / "zorvik-network-manager.png"));
    EXPECT_FALSE(fs::exists(icon_folder / "zorvik-network-share.png"));
    for (const auto& file : plan.menu_entries)
        EXPECT_TRUE(fs::exists(file)) << file;
    for (const auto& file : plan.desktop_copies)
        EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_TRUE(core::plan_linux_desktop_icons(false).desktop_copies.empty()) << "copies that exist are kept";
    EXPECT_EQ(core::plan_linux_desktop_icons(true).desktop_copies.size(), 2U) << "a restore makes them again";
}

TEST(LinuxDesktop, GnomeFavouritesThroughARealGsettings)
{
    test::Standins bench;
    const fs::path schemas = bench.folder() / "schemas";
    write_desktop_file(schemas / "org.gnome.shell.gschema.xml",
        "<schemalist><schema id=\"org.gnome.shell\" path=\"/org/gnome/shell/\">"
        "<key name=\"favorite-apps\" type=\"as\"><default>[]</default></key></schema></schemalist>\n");
    const std::string compile = "glib-compile-schemas '" + schemas.string() + "' 2>/dev/null";
    if (std::system(compile.c_str()) != 0)
        SKIP_OR_FAIL_BENCH() << "glib-compile-schemas (libglib2.0-bin) is missing";
    test::ScopedEnv home("HOME", (bench.folder() / "home").string());
    test::ScopedEnv config("XDG_CONFIG_HOME", (bench.folder() / "config").string());
    test::ScopedEnv backend("GSETTINGS_BACKEND", "keyfile");
    test::ScopedEnv schema_dir("GSETTINGS_SCHEMA_DIR", schemas.string());

    struct Case {
        const char* desktop;
        bool pinned;
    };
    const Case cases[] = {{"ubuntu:GNOME", true}, {"GNOME", true}, {"KDE", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        test::ScopedEnv desktop("XDG_CURRENT_DESKTOP", c.desktop);
        EXPECT_EQ(core::pin_shares_to_panel(), c.pinned);
        const auto list = core::run_capture("gsettings", {"get", "org.gnome.shell", "favorite-apps"});
        ASSERT_TRUE(list);
        EXPECT_EQ(*list, "['zorvik-network-share.desktop']\n") << "added once, never twice";
    }
}

TEST(LinuxDesktop, XfcePanelGetsTheLauncherBeforeItsTaskList)
{
    struct Case {
        const char* name;
        bool already_there;
    };
    const Case cases[] = {{"a new launcher as plugin 13", false}, {"an existing launcher is enough", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins bench;
        bench.add_program("xfconf-query");
        bench.add_program("xfce4-panel");
        const fs::path home = bench.folder() / "home";
        const fs::path panel = home / ".config" / "xfce4" / "panel";
        fs::create_directories(panel);
        if (c.already_there)
            write_desktop_file(panel / "launcher-5" / "1.desktop", "Exec=zorvik-network-manager --shares\n");
        test::ScopedEnv home_env("HOME", home.string());
        test::ScopedEnv desktop("XDG_CURRENT_DESKTOP", "XFCE");

        std::string listing;
        std::string ids;
        for (int id = 1; id <= 12; ++id) {
            listing += "/plugins/plugin-" + std::to_string(id) + "\n";
            ids += std::to_string(id) + "\n";
        }
        listing += "/plugins/plugin-3/items\n/panels/panel-1/plugin-ids\n";
        bench.set_answer("xfconf-query", {"launcher\n", "", 0});
        bench.set_answer_for_call("xfconf-query", 1, {listing, "", 0});
        bench.set_answer_for_call("xfconf-query", 2, {listing, "", 0});
        bench.set_answer_for_call("xfconf-query", 2 + 3, {"tasklist\n", "", 0});
        bench.set_answer_for_call("xfconf-query", 2 + 12 + 3, {ids, "", 0});

        EXPECT_TRUE(core::pin_shares_to_panel());
        const auto calls = bench.calls("xfconf-query");
        if (c.already_there) {
            EXPECT_EQ(calls.size(), 1U);
            EXPECT_FALSE(fs::exists(panel / "launcher-13"));
            continue;
        }
        ASSERT_EQ(calls.size(), 2U + 12U + 4U);
        EXPECT_EQ(calls[14].arguments,
            (std::vector<
                std::string>{"-c", "xfce4-panel", "-n", "-p", "/plugins/plugin-13", "-t", "string", "-s", "launcher"}));
        std::vector<std::string> expected{"-c", "xfce4-panel", "-p", "/panels/panel-1/plugin-ids", "-a"};
        for (const int id : {1, 2, 13, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
            expected.insert(expected.end(), {"-t", "int", "-s", std::to_string(id)});
        EXPECT_EQ(calls[17].arguments, expected);
        ASSERT_TRUE(fs::is_directory(panel / "launcher-13"));
        const auto launcher = fs::directory_iterator(panel / "launcher-13")->path();
        EXPECT_EQ(calls[15].arguments.back(), launcher.filename().string());
        // No installed entry to copy: the launcher starts this program where it is (a build is on no PATH).
        EXPECT_NE(read_desktop_file(launcher).find("Exec=" + core::entry_exec_program() + " --shares\n"),
            std::string::npos);
        ASSERT_TRUE(bench.wait_for_finished_calls("xfce4-panel", 1));
        EXPECT_EQ(bench.calls("xfce4-panel")[0].arguments, std::vector<std::string>{"-r"});
    }
}

} // namespace
