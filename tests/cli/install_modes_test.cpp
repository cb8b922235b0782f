#include "core/install/install_places.h"
#include "core/install/linux_desktop.h"
#include "core/system/system_queries.h"
#include "support/bench_skip.h"
#include "support/program_run.h"
#include "support/standins.h"

#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

// The install modes of the program, run as a user runs them; the Windows tools are stand-ins. No case here starts
// an installed copy (that needs a namespace: tests/bench/install_bench_test.cpp).

namespace
{

namespace fs = std::filesystem;

std::string read_all(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

QProcessEnvironment environment_with(const std::vector<std::pair<const char*, std::optional<QString>>>& changes)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : changes) {
        if (value)
            environment.insert(QString::fromUtf8(name), *value);
        else
            environment.remove(QString::fromUtf8(name));
    }
    return environment;
}

QString q(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

/// The folders of this machine that hold an installed copy's menu entries or icons, which change what "--add-icons"
/// and "--uninstall" find.
std::vector<std::string> installed_copy_folders()
{
    std::vector<std::string> found;
    for (const char* folder : {"/usr/share/applications",
             "/usr/local/share/applications",
             "/usr/share/icons/hicolor/256x256/apps",
             "/usr/local/share/icons/hicolor/256x256/apps"}) {
        for (const char* name : {"zorvik-network-manager.desktop",
                 "zorvik-network-share.desktop",
                 "zorvik-network-manager.png",
                 "zorvik-network-share.png"}) {
            if (fs::exists(fs::path(folder) / name)) {
                found.emplace_back(folder);
                break;
            }
        }
    }
    return found;
}

/// Whether the program can run here out of an installed copy's sight: there is none, or it can be covered.
bool installed_copy_out_of_sight()
{
    return installed_copy_folders().empty()
        || (::geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty());
}

/// Runs the program as a user does, with an installed copy out of its sight: each folder of one is covered by an
/// empty memory disk, in a mount namespace of this run's own that goes with it.
test::ProgramResult run_as_if_not_installed(const std::vector<std::string>& arguments,
    const QProcessEnvironment& environment)
{
    const std::vector<std::string> covered = installed_copy_folders();
    if (covered.empty())
        return test::run_program(test::program_path(), arguments, environment);
    std::vector<std::string> command{"-m",
        "--",
        "sh",
        "-c",
        "while [ \"$1\" != -- ]; do mount -t tmpfs -o size=1m zorvik-test \"$1\" || exit 77; shift; done; shift; "
        "exec \"$@\"",
        "sh"};
    command.insert(command.end(), covered.begin(), covered.end());
    command.emplace_back("--");
    command.push_back(test::program_path());
    command.insert(command.end(), arguments.begin(), arguments.end());
    return test::run_program(QStandardPaths::findExecutable(QStringLiteral("unshare")).toStdString(),
        command,
        environment);
}

TEST(InstallModes, InstallAndUninstallReportTheirOutcome)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool local_app_data;
        bool program_files;
        int powershell_exit;
        int exit_code;
        std::string out; // "{programs}" is the ProgramFiles folder
        bool result_box;
    };
    const Case cases[] = {
        {"no LOCALAPPDATA", {"--install-for-me"}, false, true, 0, 1, "Windows did not say where programs go.\n", true},
        {"the permission window refused",
            {"--install-for-everyone"},
            true,
            true,
            126,
            1,
            "The permission window was closed or refused, so nothing was installed for everyone.\n",
            true},
        {"the elevated copy, all done: silent", {"--elevated", "--install-for-everyone"}, true, true, 0, 0, "", false},
        {"the elevated copy without ProgramFiles",
            {"--elevated", "--install-for-everyone"},
            true,
            false,
            0,
            4,
            "",
            false},
        {"--elevated after the option changes nothing",
            {"--install-for-everyone", "--elevated"},
            true,
            true,
            126,
            1,
            "The permission window was closed or refused, so nothing was installed for everyone.\n",
            true},
        {"nothing installed",
            {"--uninstall"},
            true,
            true,
            0,
            0,
            "Zorvik Network Manager was not installed for you or for everyone, so there was nothing to remove. "
            "Left-over shortcuts and entries were cleared.\n",
            true},
        {"the elevated removal", {"--elevated", "--uninstall-everyone"}, true, true, 0, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins standins;
        standins.set_answer("powershell.exe", {"4\n", "", 0});
        if (c.arguments.front() == "--install-for-everyone")
            standins.set_answer_for_call("powershell.exe", 1, {"", "", c.powershell_exit});
        const fs::path programs = standins.folder() / "programs";
        const auto environment = environment_with({
            {"LOCALAPPDATA", c.local_app_data ? std::optional(q(standins.folder() / "local")) : std::nullopt},
            {"ProgramFiles", c.program_files ? std::optional(q(programs)) : std::nullopt},
            {"HOME", q(standins.folder() / "home")},
        });
        const auto run = test::run_program(test::program_path(), c.arguments, environment, 60000);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        EXPECT_EQ(run.out, c.out);
        const auto scripts = standins.calls("powershell.exe");
        const bool boxed = !scripts.empty() && scripts.back().qzx_env.count("QZX_TEXT") == 1;
        EXPECT_EQ(boxed, c.result_box);
        if (boxed) {
            EXPECT_EQ(scripts.back().qzx_env.at("QZX_TEXT") + "\n", c.out);
            EXPECT_EQ(scripts.back().qzx_env.at("QZX_TITLE"), "Zorvik Network Manager");
            EXPECT_NE(scripts.back().script.value_or("").find("[System.Windows.Forms.MessageBox]::Show($env:QZX_TEXT, "
                                                              "$env:QZX_TITLE)"),
                std::string::npos);
        }
        if (c.arguments == std::vector<std::string>{"--elevated", "--install-for-everyone"} && c.program_files) {
            EXPECT_EQ(read_all(programs / "Zorvik Network Manager" / "zorvik-network-manager.exe"),
                read_all(test::program_path()));
        }
        if (c.arguments == std::vector<std::string>{"--uninstall"}) {
            ASSERT_EQ(scripts.size(), 3U) << "stop, shortcut removal, result box";
            EXPECT_NE(scripts[0].script->find("Stop-Process"), std::string::npos);
            EXPECT_NE(scripts[1].script->find("Zorvik Shares.lnk"), std::string::npos);
            const auto registry = standins.calls("reg.exe");
            ASSERT_FALSE(registry.empty());
            EXPECT_EQ(registry.back().arguments,
                (std::vector<std::string>{"delete", core::uninstall_key(false), "/f"}));
        }
    }
}

TEST(InstallModes, AddIconsCountsWhatItMade)
{
    struct Case {
        const char* name;
        bool windows_tools;
        test::StandinAnswer answer;
        int exit_code;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {"four made", true, {"4\n", "", 0}, 0, "Added 4 icon(s) to the desktop.\n", ""},
        {"all there", true, {"0\n", "", 0}, 0, "The icons are already on the desktop.\n", ""},
        {"refused", true, {"", "Exception", 1}, 1, "", "Windows would not make the shortcuts.\n"},
        {"Linux: entries and desktop copies", false, {}, 0, "Added 2 icon(s) to the desktop.\n", ""},
        {"Linux, the program in PATH", false, {}, 0, "Added 2 icon(s) to the desktop.\n", ""},
    };
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins standins;
        standins.set_answer("powershell.exe", c.answer);
        const fs::path home = standins.folder() / "home";
        auto environment = environment_with({{"HOME", q(home)},
            {"ProgramFiles", std::nullopt},
            {"XDG_DATA_HOME", std::nullopt},
            {"XDG_CONFIG_HOME", std::nullopt}});
        // A build is on no folder of PATH, so its entries start it by its full path; an installed copy by its name.
        const bool in_path = std::string(c.name) == "Linux, the program in PATH";
        const fs::path path_folder = standins.folder() / "installed";
        if (in_path) {
            fs::create_directories(path_folder);
            fs::create_symlink(test::program_path(), path_folder / "zorvik-network-manager");
        }
        if (!c.windows_tools)
            environment.insert(QStringLiteral("PATH"),
                in_path ? q(path_folder) + QStringLiteral(":/usr/bin:/bin") : QStringLiteral("/usr/bin:/bin"));
        const auto run = test::run_program(test::program_path(), {"--add-icons"}, environment);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        if (c.windows_tools)
            continue;
        const std::string exec =
            in_path ? std::string("zorvik-network-manager") : core::desktop_exec_argument(test::program_path());
        for (const fs::path& entry : {home / ".local" / "share" / "applications" / "zorvik-network-share.desktop",
                 home / "Desktop" / "zorvik-network-share.desktop"}) {
            SCOPED_TRACE(entry.string());
            EXPECT_NE(read_all(entry).find("\nExec=" + exec + " --shares\n"), std::string::npos) << read_all(entry);
            if (validate.isEmpty())
                continue;
            const auto check = test::run_program(validate.toStdString(), {entry.string()});
            EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
        }
        EXPECT_EQ(read_all(home / ".local" / "share" / "applications" / "zorvik-network-manager.desktop"),
            core::desktop_entry_text("zorvik-network-manager", exec));
    }
}

// On Linux "--uninstall" removes what the program made for its user (the same files a restore of the icons and
// start at login make) and says so; the user's own files and the program's settings stay.
TEST(InstallModes, UninstallOnLinuxRemovesWhatTheProgramMade)
{
    if (!installed_copy_out_of_sight())
        SKIP_OR_FAIL_BENCH() << "an installed copy's entries change what a menu needs, and they cannot be put out of "
                                "sight here (needs root and unshare)";
    test::Standins bench;
    const fs::path home = bench.folder() / "home";
    const auto environment = environment_with({{"HOME", q(home)},
        {"ProgramFiles", std::nullopt},
        {"LOCALAPPDATA", std::nullopt},
        {"XDG_DATA_HOME", std::nullopt},
        {"XDG_CONFIG_HOME", std::nullopt},
        {"PATH", QStringLiteral("/usr/bin:/bin")}});
    const auto icons = run_as_if_not_installed({"--add-icons"}, environment);
    ASSERT_EQ(icons.exit_code, 0) << icons.err;
    const fs::path autostart = home / ".config" / "autostart" / "zorvik-network-manager.desktop";
    fs::create_directories(autostart.parent_path());
    std::ofstream(autostart) << core::autostart_entry_text(test::program_path());
    const fs::path notes = home / "Desktop" / "notes.txt";
    std::ofstream(notes) << "mine";
    const fs::path settings = home / ".config" / "Zorvik Network Manager" / "settings.json";
    fs::create_directories(settings.parent_path());
    std::ofstream(settings) << "{}";

    const fs::path menu = home / ".local" / "share" / "applications";
    const fs::path icon_folder = home / ".local" / "share" / "icons" / "hicolor" / "256x256" / "apps";
    std::vector<fs::path> made;
    for (const char* name : {"zorvik-network-manager", "zorvik-network-share"}) {
        made.push_back(menu / (std::string(name) + ".desktop"));
        made.push_back(icon_folder / (std::string(name) + ".png"));
        made.push_back(home / "Desktop" / (std::string(name) + ".desktop"));
    }
    made.push_back(autostart);
    for (const fs::path& file : made)
        ASSERT_TRUE(fs::exists(file)) << file;

    const std::string stays = " The program itself stays where it is: on Linux it is put in place by the build or the "
                              "package manager, not by this program. Your own settings and saved sign-ins were kept.\n";
    const auto removal = run_as_if_not_installed({"--uninstall"}, environment);
    ASSERT_TRUE(removal.finished);
    EXPECT_EQ(removal.exit_code, 0) << removal.err;
    EXPECT_EQ(removal.out,
        "Removed what Zorvik Network Manager made for you: 2 menu entries in " + menu.string() + ", 2 icons in "
            + icon_folder.string() + ", 2 desktop icons in " + (home / "Desktop").string()
            + " and the start-at-login entry in " + autostart.parent_path().string() + "." + stays);
    for (const fs::path& file : made)
        EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_EQ(read_all(notes), "mine");
    EXPECT_EQ(read_all(settings), "{}");

    const auto again = run_as_if_not_installed({"--uninstall"}, environment);
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(again.out,
        "Zorvik Network Manager had made no menu entries, icons, desktop icons or start-at-login entry for you, so "
        "there was nothing to remove."
            + stays);
}

// After a one-user install ("cmake --install ... --prefix ~/.local", as the README offers) the install's entries
// and icons stand where the program puts its own: "--add-icons" leaves them as they are, and "--uninstall" keeps and
// names them and removes only what the program made. A desktop icon the user replaced by a link to a launcher of
// their own loses the link, never the launcher.
TEST(InstallModes, UninstallOnLinuxKeepsAOneUserInstall)
{
    if (!installed_copy_out_of_sight())
        SKIP_OR_FAIL_BENCH() << "an installed copy's entries change what a menu needs, and they cannot be put out of "
                                "sight here (needs root and unshare)";
    test::Standins bench;
    const fs::path home = bench.folder() / "home";
    const auto environment = environment_with({{"HOME", q(home)},
        {"ProgramFiles", std::nullopt},
        {"LOCALAPPDATA", std::nullopt},
        {"XDG_DATA_HOME", std::nullopt},
        {"XDG_CONFIG_HOME", std::nullopt},
        {"PATH", QStringLiteral("/usr/bin:/bin")}});
    const fs::path menu = home / ".local" / "share" / "applications";
    const fs::path icon_folder = home / ".local" / "share" / "icons" / "hicolor" / "256x256" / "apps";
    std::vector<std::pair<fs::path, std::string>> installed;
    for (const char* name : {"zorvik-network-manager", "zorvik-network-share"}) {
        installed.emplace_back(menu / (std::string(name) + ".desktop"), core::desktop_entry_text(name));
        installed.emplace_back(icon_folder / (std::string(name) + ".png"), std::string("installed picture of ") + name);
    }
    for (const auto& [file, text] : installed) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    const auto icons = run_as_if_not_installed({"--add-icons"}, environment);
    ASSERT_EQ(icons.exit_code, 0) << icons.err;
    for (const auto& [file, text] : installed)
        EXPECT_EQ(read_all(file), text) << file;
    const fs::path mine = home / "my-launcher.desktop";
    std::ofstream(mine) << "mine";
    const fs::path linked = home / "Desktop" / "zorvik-network-share.desktop";
    ASSERT_TRUE(fs::remove(linked));
    fs::create_symlink(mine, linked);

    const auto removal = run_as_if_not_installed({"--uninstall"}, environment);
    ASSERT_TRUE(removal.finished);
    EXPECT_EQ(removal.exit_code, 0) << removal.err;
    EXPECT_EQ(removal.out,
        "Removed what Zorvik Network Manager made for you: 2 desktop icons in " + (home / "Desktop").string()
            + ". Kept " + installed[0].first.string() + ", " + installed[2].first.string() + ", "
            + installed[1].first.string() + " and " + installed[3].first.string()
            + ": they were not made by Zorvik Network Manager, or they were changed since. The program itself stays "
              "where it is: on Linux it is put in place by the build or the package manager, not by this program. "
              "Your own settings and saved sign-ins were kept.\n");
    for (const auto& [file, text] : installed)
        EXPECT_EQ(read_all(file), text) << file;
    EXPECT_FALSE(fs::exists(fs::symlink_status(linked))) << "the link goes";
    EXPECT_EQ(read_all(mine), "mine") << "the launcher it pointed at stays";
    EXPECT_FALSE(fs::exists(home / "Desktop" / "zorvik-network-manager.desktop"));
}

// The other order of steps: "--add-icons" from the build first, then the README's one-user install, whose entries
// are written over the program's and whose icons are byte for byte the program's own. "--uninstall" keeps the
// install's entries and, since they show them, the icons too.
TEST(InstallModes, UninstallOnLinuxKeepsTheIconsOfAOneUserInstallMadeAfterAddIcons)
{
    if (!installed_copy_out_of_sight())
        SKIP_OR_FAIL_BENCH() << "an installed copy's entries change what a menu needs, and they cannot be put out of "
                                "sight here (needs root and unshare)";
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    if (cmake.isEmpty())
        SKIP_OR_FAIL_BENCH() << "cmake is missing";
    test::Standins bench;
    const fs::path home = bench.folder() / "home";
    const auto environment = environment_with({{"HOME", q(home)},
        {"ProgramFiles", std::nullopt},
        {"LOCALAPPDATA", std::nullopt},
        {"XDG_DATA_HOME", std::nullopt},
        {"XDG_CONFIG_HOME", std::nullopt},
        {"PATH", QStringLiteral("/usr/bin:/bin")}});
    const auto icons = run_as_if_not_installed({"--add-icons"}, environment);
    ASSERT_EQ(icons.exit_code, 0) << icons.err;
    const auto install = test::run_program(cmake.toStdString(),
        {"--install", ZORVIK_BUILD_DIR, "--prefix", (home / ".local").string()},
        QProcessEnvironment::systemEnvironment(),
        120000);
    ASSERT_TRUE(install.finished);
    ASSERT_EQ(install.exit_code, 0) << install.out << install.err;

    const fs::path menu = home / ".local" / "share" / "applications";
    const fs::path icon_folder = home / ".local" / "share" / "icons" / "hicolor" / "256x256" / "apps";
    std::vector<std::pair<fs::path, std::string>> installed;
    for (const char* name : {"zorvik-network-manager", "zorvik-network-share"}) {
        installed.emplace_back(menu / (std::string(name) + ".desktop"), core::desktop_entry_text(name));
        installed.emplace_back(icon_folder / (std::string(name) + ".png"),
            read_all(icon_folder / (std::string(name) + ".png")));
    }
    for (const auto& [file, text] : installed)
        ASSERT_EQ(read_all(file), text) << file;
    ASSERT_FALSE(installed[1].second.empty());

    const auto removal = run_as_if_not_installed({"--uninstall"}, environment);
    ASSERT_TRUE(removal.finished);
    EXPECT_EQ(removal.exit_code, 0) << removal.err;
    EXPECT_EQ(removal.out,
        "Removed what Zorvik Network Manager made for you: 2 desktop icons in " + (home / "Desktop").string()
            + ". Kept " + installed[0].first.string() + " and " + installed[2].first.string()
            + ": they were not made by Zorvik Network Manager, or they were changed since. Kept "
            + installed[1].first.string() + " and " + installed[3].first.string()
            + " as well: the entries that stay show them as their icons. The program itself stays where it is: on "
              "Linux it is put in place by the build or the package manager, not by this program. Your own settings "
              "and saved sign-ins were kept.\n");
    for (const auto& [file, text] : installed)
        EXPECT_EQ(read_all(file), text) << file << ": the install's menu entries keep their icons";
    EXPECT_FALSE(fs::exists(home / "Desktop" / "zorvik-network-manager.desktop"));
    EXPECT_FALSE(fs::exists(home / "Desktop" / "zorvik-network-share.desktop"));
}

TEST(SetupProgram, UnpacksStartsWithInstallAloneAndCleansUp)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool temporary_folder_is_a_file;
        int exit_code;
    };
    const Case cases[] = {
        {"no arguments", {}, false, 0},
        {"arguments change nothing", {"--uninstall", "x y"}, false, 0},
        {"a temporary folder that cannot be made", {}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins bench;
        const fs::path temporary = bench.folder() / "tmp";
        if (c.temporary_folder_is_a_file)
            std::ofstream(temporary) << "in the way";
        else
            fs::create_directories(temporary);
        const fs::path record = bench.folder() / "record.txt";
        const auto environment = environment_with({{"TMPDIR", q(temporary)}, {"SETUP_PROBE_RECORD", q(record)}});
        const auto run = test::run_program(ZORVIK_PROBE_SETUP, c.arguments, environment);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exit_code, c.exit_code) << "the program's own code 7 is never passed on";
        if (c.temporary_folder_is_a_file) {
            EXPECT_NE(run.err.find("Setup could not unpack the program. Check that the disk has room, and that your "
                                   "security program is not blocking it, then try again."),
                std::string::npos)
                << run.err;
            EXPECT_FALSE(fs::exists(record));
            continue;
        }
        const std::string recorded = read_all(record);
        EXPECT_EQ(recorded.substr(0, recorded.find("path=")), "arg=--install\n");
        const auto values = test::key_values(recorded);
        const fs::path unpacked = values.at("path");
        EXPECT_EQ(unpacked.filename(), "zorvik-network-manager.exe");
        EXPECT_EQ(unpacked.parent_path().parent_path(), temporary);
        EXPECT_EQ(unpacked.parent_path().filename().string().rfind("ZorvikNetworkManagerSetup-", 0), 0U);
        EXPECT_FALSE(fs::exists(unpacked.parent_path())) << "the work folder is gone afterwards";
        EXPECT_EQ(read_all(record.string() + ".exe"), read_all(ZORVIK_SETUP_PROBE)) << "byte for byte";
    }
}

TEST(SetupProgram, CarriesTheMainProgramWhole)
{
    const std::string setup = read_all(ZORVIK_SETUP);
    const std::string program = read_all(test::program_path());
    ASSERT_GT(program.size(), 65536U);
    // Where the program's first 64 KiB stand in the setup program, the whole program must follow.
    const std::string_view head(program.data(), 65536);
    const auto at =
        std::search(setup.begin(), setup.end(), std::boyer_moore_horspool_searcher(head.begin(), head.end()));
    ASSERT_NE(at, setup.end());
    EXPECT_EQ(setup.compare(static_cast<std::size_t>(at - setup.begin()), program.size(), program), 0);
}

TEST(CmakeInstall, InstalledProgramRunsAndItsEntriesValidate)
{
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (cmake.isEmpty() || validate.isEmpty())
        SKIP_OR_FAIL_BENCH() << "cmake or desktop-file-validate (desktop-file-utils) is missing";
    test::Standins bench;
    const fs::path prefix = bench.folder() / "prefix";
    const auto install = test::run_program(cmake.toStdString(),
        {"--install", ZORVIK_BUILD_DIR, "--prefix", prefix.string()},
        QProcessEnvironment::systemEnvironment(),
        120000);
    ASSERT_TRUE(install.finished);
    ASSERT_EQ(install.exit_code, 0) << install.out << install.err;

    const auto help = test::run_program((prefix / "bin" / "zorvik-network-manager").string(), {"--help"});
    EXPECT_EQ(help.exit_code, 0) << help.err;
    EXPECT_NE(help.out.find("--install"), std::string::npos);
    for (const char* entry : {"zorvik-network-manager", "zorvik-network-share"}) {
        SCOPED_TRACE(entry);
        const fs::path file = prefix / "share" / "applications" / (std::string(entry) + ".desktop");
        EXPECT_EQ(read_all(file), core::desktop_entry_text(entry)) << "the installed entry is the program's own";
        const auto check = test::run_program(validate.toStdString(), {file.string()});
        EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
        EXPECT_EQ(check.out + check.err, "");
        EXPECT_TRUE(
            fs::exists(prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / (std::string(entry) + ".png")));
    }
}

} // namespace
