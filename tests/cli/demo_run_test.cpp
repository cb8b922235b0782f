#include "support/bench_skip.h"
#include "support/program_run.h"
#include "support/wait_limits.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

/// Every file and folder under `root`: its kind, permissions and contents.
std::map<std::string, std::string> tree_of(const fs::path& root)
{
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string what = std::to_string(static_cast<int>(entry.symlink_status().type())) + " "
            + std::to_string(static_cast<int>(entry.symlink_status().permissions()));
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            what += " " + std::string(std::istreambuf_iterator<char>(in), {});
        }
        tree[fs::relative(entry.path(), root).string()] = what;
    }
    return tree;
}

void write_file(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(DemoRun, LeavesTheHomeFolderAndTheXdgFoldersAsTheyWere)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const fs::path home = scratch.path().toStdString();
    // A home as a desktop session has it: settings, data, a desktop folder named by user-dirs.dirs, a runtime folder.
    write_file(home / ".config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    write_file(home / "Desktop" / "notes.txt", "mine\n");
    for (const char* folder : {".local/share/applications", ".local/state", ".cache", "runtime"})
        fs::create_directories(home / folder);
    fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);

    auto environment = QProcessEnvironment::systemEnvironment();
    const auto under_home = [&](const char* folder) {
        return QString::fromStdString((home / folder).string());
    };
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), under_home(".config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), under_home(".local/share"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), under_home(".local/state"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), under_home(".cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), under_home("runtime"));
    // The program draws as it does for a user: through the graphics driver, not the tests' software renderer.
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    const auto before = tree_of(home);

    // A sound player outside the home folder that keeps what it was handed: its arguments and its input, the input
    // moved into place whole.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const fs::path players = fs::path(outside.path().toStdString()) / "players";
    write_file(players / "paplay",
        "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$d/paplay.args\"\n"
        "cat > \"$d/paplay.part\" && mv \"$d/paplay.part\" \"$d/paplay.input\"\n");
    fs::permissions(players / "paplay", fs::perms::owner_all);
    environment.insert(QStringLiteral("PATH"),
        QString::fromStdString(players.string()) + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));

    // On a real X server (Xvfb, where it is installed) Qt draws through OpenGL, which is when Qt and the graphics
    // driver would keep shader caches; there the Settings page's alert-sounds switch is pressed off and on, which
    // plays the chime. Offscreen otherwise, for six seconds. The sample network runs until it is stopped (exit code
    // 124 says it still ran).
    const bool xvfb = std::system("command -v Xvfb >/dev/null 2>&1") == 0;
    const std::string script = xvfb
        ? "f=$(mktemp); Xvfb -displayfd 3 -nolisten tcp -screen 0 1000x800x24 3>\"$f\" 2>/dev/null & x=$!; i=0; "
          "while [ ! -s \"$f\" ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done; export DISPLAY=\":$(cat "
          "\"$f\")\" "
          "QT_QPA_PLATFORM=xcb; \"$0\" --demo & p=$!; python3 \"$1\" \"$2\"; echo \"pressed: $?\" >&2; "
          "if kill -0 $p 2>/dev/null; then kill $p; wait $p; r=124; else wait $p; r=$?; fi; "
          "kill $x; wait $x 2>/dev/null; rm -f \"$f\"; exit $r"
        : "QT_QPA_PLATFORM=offscreen timeout 6 \"$0\" --demo";
    const fs::path record = players / "paplay.input";
    const auto result = test::run_program("/bin/sh",
        {"-c", script, test::program_path(), ZORVIK_CLI_TEST_DIR "/press_sound_switch.py", record.string()},
        environment,
        6 * test::hang_limit_ms);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exit_code, 124) << "it was still running when stopped: " << result.err;
    if (xvfb) {
        EXPECT_NE(result.err.find("pressed: 0"), std::string::npos) << "the switch was pressed: " << result.err;
        // The chime reached the player from memory: no file to play, the whole sound on its input.
        std::ifstream args(players / "paplay.args", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(args), {}), "\n") << "no arguments";
        std::ifstream input(record, std::ios::binary);
        const std::string played(std::istreambuf_iterator<char>(input), {});
        EXPECT_EQ(played.size(), 88244U);
        EXPECT_EQ(played.substr(0, 4), "RIFF");
    }

    const auto after = tree_of(home);
    for (const auto& [path, what] : after)
        EXPECT_TRUE(before.contains(path) && before.at(path) == what) << "made or changed: " << path;
    for (const auto& [path, what] : before)
        EXPECT_TRUE(after.contains(path)) << "removed: " << path;
    // The home folder was checked either way; the sound switch only on Xvfb. That part is not left out unseen: a
    // skip here, a failure in CI, whose install script brings Xvfb.
    if (!xvfb)
        SKIP_OR_FAIL_BENCH() << "Xvfb (xvfb) is not installed, so the Settings page's sound switch was not pressed";
}

/// Each line of `text` but those the offscreen platform prints about what it cannot do (a real display has no such
/// lines).
std::vector<std::string> lines_for_the_user(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(from, end - from);
        if (!line.empty() && line.rfind("This plugin does not support", 0) != 0)
            lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

// A start of the sample network prints nothing: no note of the QML engine about the windows' files, nothing a user
// would have to read past to find what matters.
TEST(DemoRun, AStartPrintsNothing)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const fs::path runtime = fs::path(home.path().toStdString()) / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    // On a real X server (Xvfb, where it is installed), as a user sees it; offscreen otherwise. The program runs for
    // five seconds and is stopped (exit code 124 says it still ran).
    const bool xvfb = std::system("command -v Xvfb >/dev/null 2>&1") == 0;
    const std::string script = xvfb
        ? "f=$(mktemp); Xvfb -displayfd 3 -nolisten tcp -screen 0 1000x800x24 3>\"$f\" 2>/dev/null & x=$!; i=0; "
          "while [ ! -s \"$f\" ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done; export DISPLAY=\":$(cat "
          "\"$f\")\" "
          "QT_QPA_PLATFORM=xcb; timeout 5 \"$0\" \"$@\"; r=$?; kill $x; wait $x 2>/dev/null; rm -f \"$f\"; exit $r"
        : "QT_QPA_PLATFORM=offscreen timeout 5 \"$0\" \"$@\"";

    struct Case {
        const char* name;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"the main window", {"--demo"}},
        {"the shares window", {"--demo", "--shares"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"-c", script, test::program_path()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const auto result = test::run_program("/bin/sh", arguments, environment, 5 * test::hang_limit_ms);
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exit_code, 124) << "it was still running when stopped: " << result.err;
        EXPECT_EQ(lines_for_the_user(result.out), std::vector<std::string>{});
        EXPECT_EQ(lines_for_the_user(result.err), std::vector<std::string>{});
    }
}

} // namespace
