#include "core/install/install_places.h"
#include "core/install/linux_desktop.h"
#include "core/install/linux_uninstall.h"
#include "core/install/uninstall.h"
#include "core/system/system_queries.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

void write_uninstall_file(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string read_uninstall_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool has(const std::optional<std::string>& script, const std::string& part)
{
    return script && script->find(part) != std::string::npos;
}

std::optional<std::string> launched_folder_script(const std::string& launcher)
{
    const std::string marker = "-EncodedCommand ";
    const auto start = launcher.find(marker);
    if (start == std::string::npos)
        return std::nullopt;
    const auto end = launcher.find('\'', start + marker.size());
    return test::decode_powershell_command(launcher.substr(start + marker.size(), end - start - marker.size()));
}

TEST(Uninstall, SaysWhatWasRemovedAndWhatIsLeft)
{
    const std::string kept = " Your own settings and saved sign-ins were kept, so a later install finds them again.";
    struct Case {
        const char* name;
        bool for_me;
        bool for_everyone;
        std::optional<int> firewall_exit; // the elevated firewall rule removal
        int elevated_exit; // the elevated copy for everyone
        bool failed;
        std::string message_start;
    };
    const Case cases[] = {
        {"nothing installed",
            false,
            false,
            std::nullopt,
            0,
            false,
            "Zorvik Network Manager was not installed for you or for everyone, so there was nothing to remove."},
        {"just for me", true, false, 0, 0, false, "Zorvik Network Manager was removed for you." + kept},
        {"just for me, the firewall's permission refused",
            true,
            false,
            126,
            0,
            true,
            "Zorvik Network Manager was removed for you." + kept
                + " The firewall rule \"Zorvik Network Manager Link\" is still there"},
        {"only for everyone, permission refused",
            false,
            true,
            std::nullopt,
            126,
            true,
            std::string(core::everyone_still_installed)},
        {"both", true, true, 0, 0, false, "Zorvik Network Manager was removed for you and for everyone." + kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins standins;
        standins.set_answer("powershell.exe", {"", "", 0});
        // reg.exe: every query says start at login is off, every delete works.
        standins.set_answer("reg.exe", {"", "", 1});
        test::ScopedEnv local("LOCALAPPDATA", (standins.folder() / "local").string());
        test::ScopedEnv programs("ProgramFiles", (standins.folder() / "programs").string());
        if (c.for_me)
            write_uninstall_file(core::installed_exe_path(false).value(), "program");
        if (c.for_everyone)
            write_uninstall_file(core::installed_exe_path(true).value(), "program");

        // The calls in order: stop, user shortcuts, [firewall, folder launcher], [elevated copy].
        int call = 3;
        if (c.for_me) {
            standins.set_answer_for_call("powershell.exe", call++, {"", "", c.firewall_exit.value_or(0)});
            ++call;
        }
        if (c.for_everyone)
            standins.set_answer_for_call("powershell.exe", call, {"", "", c.elevated_exit});

        const core::InstallOutcome outcome = core::uninstall_all();
        EXPECT_EQ(outcome.failed, c.failed);
        EXPECT_EQ(outcome.message.rfind(c.message_start, 0), 0U) << outcome.message;

        const auto scripts = standins.calls("powershell.exe");
        ASSERT_GE(scripts.size(), 2U);
        EXPECT_TRUE(has(scripts[0].script, "$_.Id -ne " + std::to_string(core::own_process_id())))
            << "other copies stop first";
        EXPECT_TRUE(has(scripts[1].script, "[Environment]::GetFolderPath('Desktop')"));
        EXPECT_TRUE(has(scripts[1].script, "Remove-Item -LiteralPath (Join-Path $d $n) -Force"));
        const auto registry = standins.calls("reg.exe");
        const bool hkcu_deleted = std::any_of(registry.begin(), registry.end(), [](const test::StandinCall& r) {
            return r.arguments.size() == 3 && r.arguments[0] == "delete" && r.arguments[1] == core::uninstall_key(false)
                && r.arguments[2] == "/f";
        });
        EXPECT_TRUE(hkcu_deleted) << "a stale entry for me goes in every case";
        if (c.for_me) {
            ASSERT_GE(scripts.size(), 4U);
            const auto launcher = scripts[3].script.value_or("");
            EXPECT_NE(launcher.find("Invoke-CimMethod -ClassName Win32_Process -MethodName Create"), std::string::npos);
            const auto removal = launched_folder_script(launcher);
            ASSERT_TRUE(removal) << launcher;
            EXPECT_TRUE(has(removal, "(Get-Date).AddMinutes(5)"));
            EXPECT_TRUE(has(removal, "Start-Sleep -Milliseconds 500"));
            EXPECT_TRUE(has(removal, "$i -lt 20"));
            EXPECT_TRUE(has(removal, "Start-Sleep -Seconds 1"));
            EXPECT_TRUE(has(removal, "(Join-Path $env:TEMP 'zorvik-remove.log')"));
            EXPECT_TRUE(has(removal, "$d = '" + core::program_files_folder(false)->string() + "'"));
        }
        if (c.for_everyone) {
            const auto elevated = scripts.back().script.value_or("");
            EXPECT_NE(elevated.find("-Verb RunAs"), std::string::npos);
        }
    }
}

TEST(Uninstall, TheElevatedHalfRemovesTheInstallForEveryone)
{
    struct Case {
        const char* name;
        bool program_files;
        int code;
        std::size_t scripts;
    };
    const Case cases[] = {
        {"done", true, 0, 3},
        {"no folder for everyone", false, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins standins;
        test::ScopedEnv programs("ProgramFiles",
            c.program_files ? std::optional((standins.folder() / "programs").string()) : std::nullopt);
        EXPECT_EQ(core::uninstall_elevated_for_everyone(), c.code);
        const auto scripts = standins.calls("powershell.exe");
        ASSERT_EQ(scripts.size(), c.scripts);
        if (c.scripts == 0)
            continue;
        EXPECT_TRUE(has(scripts[0].script, "CommonDesktopDirectory"));
        EXPECT_TRUE(has(scripts[0].script, "Test-Path -LiteralPath $s) { Remove-Item -LiteralPath $s -Recurse"));
        const auto registry = standins.calls("reg.exe");
        ASSERT_EQ(registry.size(), 1U);
        EXPECT_EQ(registry[0].arguments, (std::vector<std::string>{"delete", core::uninstall_key(true), "/f"}));
        EXPECT_TRUE(has(scripts[2].script, "Win32_Process"));
    }
}

TEST(Uninstall, AFolderRemovalStartsDirectlyWhenTheCreationServiceRefuses)
{
    test::Standins standins;
    standins.set_answer_for_call("powershell.exe", 1, {"", "", 1});
    EXPECT_TRUE(core::remove_folder_later("C:/it's here"));
    ASSERT_TRUE(standins.wait_for_finished_calls("powershell.exe", 2));
    const auto calls = standins.calls("powershell.exe");
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_TRUE(has(calls[1].script, "$d = 'C:/it''s here'"));
    EXPECT_TRUE(has(calls[1].script, "zorvik-remove.log"));
}

/// A user's home of its own for the Linux removal: HOME there, the XDG folders at their defaults.
class LinuxHome
{
public:
    LinuxHome()
        : m_home("HOME", (m_bench.folder() / "home").string())
        , m_data("XDG_DATA_HOME", std::nullopt)
        , m_config("XDG_CONFIG_HOME", std::nullopt)
        , m_appdata("APPDATA", std::nullopt)
    {
        fs::create_directories(home());
    }

    [[nodiscard]] fs::path home() const
    {
        return m_bench.folder() / "home";
    }
    [[nodiscard]] fs::path menu() const
    {
        return home() / ".local" / "share" / "applications";
    }
    [[nodiscard]] fs::path icons() const
    {
        return home() / ".local" / "share" / "icons" / "hicolor" / "256x256" / "apps";
    }
    [[nodiscard]] fs::path desktop() const
    {
        return home() / "Desktop";
    }
    [[nodiscard]] fs::path autostart() const
    {
        return home() / ".config" / "autostart" / "zorvik-network-manager.desktop";
    }

private:
    test::Standins m_bench;
    test::ScopedEnv m_home;
    test::ScopedEnv m_data;
    test::ScopedEnv m_config;
    test::ScopedEnv m_appdata;
};

const std::string linux_program_stays =
    " The program itself stays where it is: on Linux it is put in place by the build or the package manager, not by "
    "this program. Your own settings and saved sign-ins were kept.";

// A one-user install ("cmake --install --prefix ~/.local") puts its entries and icons in the user's own data folder,
// where the program makes its own: adding the icons leaves the install's as they are, and the removal keeps them,
// names them, and removes only what the program made. A desktop icon replaced by a link to a file of the user's
// loses the link; the file stays.
TEST(Uninstall, LinuxRemovalKeepsAnInstallInTheUsersDataFolder)
{
    const LinuxHome user;
    std::vector<std::pair<fs::path, std::string>> installed;
    for (const char* name : {"zorvik-network-manager", "zorvik-network-share"}) {
        installed.emplace_back(user.menu() / (std::string(name) + ".desktop"), core::desktop_entry_text(name));
        installed.emplace_back(user.icons() / (std::string(name) + ".png"),
            std::string("installed picture of ") + name);
    }
    for (const auto& [file, text] : installed)
        write_uninstall_file(file, text);

    const auto added = core::add_linux_desktop_icons(false, {"program picture", "shares picture"});
    EXPECT_EQ(added.menu_entries, 0) << "the install's entries are not written over";
    EXPECT_EQ(added.desktop_copies, 2) << added.error;
    for (const auto& [file, text] : installed) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(read_uninstall_file(file), text);
    }
    EXPECT_NE(read_uninstall_file(user.desktop() / "zorvik-network-manager.desktop")
                  .find("\nIcon=" + (user.icons() / "zorvik-network-manager.png").string() + "\n"),
        std::string::npos)
        << "the desktop copy is made from the install's entry and shows its icon";
    write_uninstall_file(user.autostart(), core::autostart_entry_text("/opt/zorvik/zorvik-network-manager"));

    // The user put a link to a launcher of their own where the program's desktop icon was.
    const fs::path mine = user.home() / "my-launcher.desktop";
    write_uninstall_file(mine, "mine");
    const fs::path linked = user.desktop() / "zorvik-network-share.desktop";
    fs::remove(linked);
    fs::create_symlink(mine, linked);

    const core::InstallOutcome outcome = core::remove_linux_made_files();
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.message,
        "Removed what Zorvik Network Manager made for you: 2 desktop icons in " + user.desktop().string()
            + " and the start-at-login entry in " + user.autostart().parent_path().string() + ". Kept "
            + installed[0].first.string() + ", " + installed[2].first.string() + ", " + installed[1].first.string()
            + " and " + installed[3].first.string()
            + ": they were not made by Zorvik Network Manager, or they were changed since." + linux_program_stays);
    for (const auto& [file, text] : installed) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(read_uninstall_file(file), text);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(linked))) << "the link goes";
    EXPECT_EQ(read_uninstall_file(mine), "mine") << "the file it pointed at stays";
    EXPECT_FALSE(fs::exists(user.desktop() / "zorvik-network-manager.desktop"));
    EXPECT_FALSE(fs::exists(user.autostart()));
}

// What the program made and the user changed since is no longer only the program's: it stays and is named, and so
// does a start-at-login entry of another text.
TEST(Uninstall, LinuxRemovalKeepsWhatWasChangedSinceOrNeverMade)
{
    const LinuxHome user;
    const auto added = core::add_linux_desktop_icons(false, {"program picture", "shares picture"});
    ASSERT_EQ(added.menu_entries, 2) << added.error;
    const fs::path edited = user.menu() / "zorvik-network-share.desktop";
    write_uninstall_file(edited, core::desktop_entry_text("zorvik-network-share") + "NoDisplay=true\n");
    write_uninstall_file(user.autostart(), "[Desktop Entry]\nType=Application\nExec=something-else\n");

    const core::InstallOutcome outcome = core::remove_linux_made_files();
    EXPECT_FALSE(outcome.failed);
    const fs::path shown = user.icons() / "zorvik-network-share.png";
    EXPECT_EQ(outcome.message,
        "Removed what Zorvik Network Manager made for you: 1 menu entry in " + user.menu().string() + ", 1 icon in "
            + user.icons().string() + " and 2 desktop icons in " + user.desktop().string() + ". Kept " + edited.string()
            + " and " + user.autostart().string()
            + ": they were not made by Zorvik Network Manager, or they were changed since. Kept " + shown.string()
            + " as well: an entry that stays shows it as its icon." + linux_program_stays);
    EXPECT_TRUE(fs::exists(edited));
    EXPECT_TRUE(fs::exists(user.autostart()));
    EXPECT_TRUE(fs::exists(shown)) << "the edited entry still shows it";
    EXPECT_FALSE(fs::exists(user.menu() / "zorvik-network-manager.desktop"));
    EXPECT_FALSE(fs::exists(user.icons() / "zorvik-network-manager.png"));
}

// An icon the program made stays while an entry that stays shows it, by name or by path: otherwise that entry is
// left without its picture. The order of steps of a one-user install from the README's build: "--add-icons" from the
// build, then "cmake --install ... --prefix ~/.local", whose entries are written over the program's and whose icons
// are byte for byte the program's own, then "--uninstall".
TEST(Uninstall, LinuxRemovalKeepsTheIconsOfEntriesThatStay)
{
    static const std::string program_png = "program picture";
    static const std::string shares_png = "shares picture";
    struct Case {
        const char* name;
        // Files written after "--add-icons", as the install or the user writes them.
        std::function<std::vector<std::pair<fs::path, std::string>>(const LinuxHome&)> changes;
        bool program_icon_stays;
        bool shares_icon_stays;
        int desktop_icons_removed;
    };
    const auto installed_entries = [](const LinuxHome& user) {
        return std::vector<std::pair<fs::path, std::string>>{
            {user.menu() / "zorvik-network-manager.desktop", core::desktop_entry_text("zorvik-network-manager")},
            {user.menu() / "zorvik-network-share.desktop", core::desktop_entry_text("zorvik-network-share")},
            {user.icons() / "zorvik-network-manager.png", program_png},
            {user.icons() / "zorvik-network-share.png", shares_png}};
    };
    const Case cases[] = {
        {"a one-user install over the program's entries, its icons the program's own",
            installed_entries,
            true,
            true,
            2},
        {"an edited desktop icon names its icon by its path",
            [](const LinuxHome& user) {
                const fs::path copy = user.desktop() / "zorvik-network-manager.desktop";
                std::ifstream in(copy, std::ios::binary);
                const std::string text(std::istreambuf_iterator<char>(in), {});
                return std::vector<std::pair<fs::path, std::string>>{{copy, text + "NoDisplay=false\n"}};
            },
            true,
            false,
            1},
        {"an edited entry names another icon, a localised key names the program's",
            [](const LinuxHome& user) {
                return std::vector<std::pair<fs::path, std::string>>{{user.menu() / "zorvik-network-manager.desktop",
                    "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\nIcon = my-own-icon\n"
                    "Icon[de]=zorvik-network-share\n"}};
            },
            false,
            true,
            2},
        {"an entry that stays names an icon elsewhere by its path",
            [](const LinuxHome& user) {
                return std::vector<std::pair<fs::path, std::string>>{{user.menu() / "zorvik-network-share.desktop",
                    "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\nIcon=" + user.home().string()
                        + "/pictures/zorvik-network-share.png\n"}};
            },
            false,
            false,
            2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LinuxHome user;
        const auto added = core::add_linux_desktop_icons(false, {program_png, shares_png});
        ASSERT_EQ(added.menu_entries, 2) << added.error;
        ASSERT_EQ(added.desktop_copies, 2);
        const auto changes = c.changes(user);
        for (const auto& [file, text] : changes)
            write_uninstall_file(file, text);

        const core::InstallOutcome outcome = core::remove_linux_made_files();
        EXPECT_FALSE(outcome.failed) << outcome.message;
        const fs::path program_icon = user.icons() / "zorvik-network-manager.png";
        const fs::path shares_icon = user.icons() / "zorvik-network-share.png";
        EXPECT_EQ(fs::exists(program_icon), c.program_icon_stays) << outcome.message;
        EXPECT_EQ(fs::exists(shares_icon), c.shares_icon_stays) << outcome.message;
        if (c.program_icon_stays) {
            EXPECT_EQ(read_uninstall_file(program_icon), program_png);
        }
        EXPECT_EQ(outcome.message.find(" as well: ") != std::string::npos, c.program_icon_stays || c.shares_icon_stays)
            << outcome.message;
        for (const auto& [file, text] : changes) {
            if (file.extension() == ".desktop") {
                EXPECT_EQ(read_uninstall_file(file), text) << file;
            }
        }
        int desktop_left = 0;
        for (const char* name : {"zorvik-network-manager.desktop", "zorvik-network-share.desktop"})
            desktop_left += fs::exists(user.desktop() / name) ? 1 : 0;
        EXPECT_EQ(2 - desktop_left, c.desktop_icons_removed);
    }

    // The one-user install's case in the removal's own words; a second removal, once the install is gone, takes the
    // icons it kept, which the record still names as the program's.
    const LinuxHome user;
    ASSERT_EQ(core::add_linux_desktop_icons(false, {program_png, shares_png}).menu_entries, 2);
    const auto install = installed_entries(user);
    for (const auto& [file, text] : install)
        write_uninstall_file(file, text);
    EXPECT_EQ(core::remove_linux_made_files().message,
        "Removed what Zorvik Network Manager made for you: 2 desktop icons in " + user.desktop().string() + ". Kept "
            + install[0].first.string() + " and " + install[1].first.string()
            + ": they were not made by Zorvik Network Manager, or they were changed since. Kept "
            + install[2].first.string() + " and " + install[3].first.string()
            + " as well: the entries that stay show them as their icons." + linux_program_stays);
    fs::remove(install[0].first);
    fs::remove(install[1].first);
    EXPECT_EQ(core::remove_linux_made_files().message,
        "Removed what Zorvik Network Manager made for you: 2 icons in " + user.icons().string() + "."
            + linux_program_stays);
    EXPECT_FALSE(fs::exists(install[2].first));
    EXPECT_FALSE(fs::exists(install[3].first));
}

// The Linux removal's sentence: each kind counted in its folder, a file that stayed named, and the removal failed.
TEST(Uninstall, LinuxRemovalSaysWhatWentAndWhatStayed)
{
    const std::string stays = " The program itself stays where it is: on Linux it is put in place by the build or the "
                              "package manager, not by this program. Your own settings and saved sign-ins were kept.";
    const core::MadeFiles one_entry{"menu entry", "menu entries", {"/h/apps/zorvik-network-share.desktop"}};
    const core::MadeFiles no_icons{"icon", "icons", {}};
    const core::MadeFiles autostart{"the start-at-login entry", "start-at-login entries", {"/h/auto/z.desktop"}};
    struct Case {
        const char* name;
        std::vector<core::MadeFiles> removed;
        std::vector<fs::path> left;
        bool failed;
        std::string message;
    };
    const Case cases[] = {
        {"one entry and the autostart entry",
            {one_entry, no_icons, autostart},
            {},
            false,
            "Removed what Zorvik Network Manager made for you: 1 menu entry in /h/apps and the start-at-login entry "
            "in /h/auto."
                + stays},
        {"nothing there",
            {no_icons},
            {},
            false,
            "Zorvik Network Manager had made no menu entries, icons, desktop icons or start-at-login entry for you, so "
            "there was nothing to remove."
                + stays},
        {"a file stayed",
            {one_entry},
            {"/h/Desktop/zorvik-network-manager.desktop"},
            true,
            "Removed what Zorvik Network Manager made for you: 1 menu entry in /h/apps. "
            "/h/Desktop/zorvik-network-manager.desktop could not be removed; delete it yourself."
                + stays},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::InstallOutcome outcome = core::linux_removal_outcome(c.removed, c.left);
        EXPECT_EQ(outcome.failed, c.failed);
        EXPECT_EQ(outcome.message, c.message);
    }
}

} // namespace
