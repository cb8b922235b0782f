#include "core/store/data_folder.h"
#include "lib/app/application.h"
#include "lib/start/quit_signals.h"
#include "lib/window/job_runner.h"
#include "main_window_fixture.h"
#include "support/bench_skip.h"
#include "support/own_namespace.h"
#include "support/program_run.h"
#include "support/scoped_env.h"

#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// A real-network start, so it runs only inside a network namespace made for it: the outer test re-runs this program
// under `unshare -n` and the inner test refuses to run anywhere else. The end signal is caught for the whole process,
// so the inner run holds this one test.

namespace
{

namespace fs = std::filesystem;

constexpr const char* ended_start_marker = "ZORVIK_ENDED_START_TEST_NETNS";
constexpr const char* inner_filter = "EndedStartInside.*";

TEST(EndedStart, RunsInsideItsOwnNetworkNamespace)
{
    if (std::getenv(ended_start_marker))
        GTEST_SKIP() << "this is the inner run";
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH() << "cannot make a network namespace here (needs root and unshare); the real-network "
                                "start is not run outside one";
    const test::InnerRun inner = test::run_self_in_own_namespace(ended_start_marker, inner_filter);
    EXPECT_TRUE(test::every_inner_test_passed(inner, inner_filter));
}

/// The folders of a user of its own (home, settings, data, run), so the first-run steps have nowhere else to write.
class EndedStartInside : public ui_test::MainWindowTest
{
protected:
    void SetUp() override
    {
        if (!std::getenv(ended_start_marker))
            GTEST_SKIP() << "runs only inside the namespace that EndedStart makes";
        ASSERT_TRUE(test::only_loopback_here()) << "not in an empty network namespace";
        ASSERT_EQ(std::system("ip link set lo up"), 0);
        ASSERT_TRUE(m_dir.isValid());
        m_root = fs::path(m_dir.path().toStdString());
        for (const char* name : {"home", "config", "data", "run"})
            fs::create_directories(m_root / name);
        fs::permissions(m_root / "run", fs::perms::owner_all);
        m_env.emplace(m_root);
        MainWindowTest::SetUp();
    }

    [[nodiscard]] lib::StartOptions real_options() const
    {
        lib::StartOptions options;
        options.real_network = true;
        options.link_enabled = false;
        options.data_folder = core::data_folder();
        options.config_path = core::default_config_path();
        return options;
    }

    /// What the first-run steps leave in these folders: their markers, the start-at-login entry, desktop entries.
    [[nodiscard]] std::vector<std::string> first_run_leavings() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(m_root)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".desktop") || name.ends_with("-offered") || name.starts_with("shared-icons-tidied"))
                found.push_back(fs::relative(entry.path(), m_root).string());
        }
        return found;
    }

private:
    struct OwnFolders {
        explicit OwnFolders(const fs::path& root)
            : home("HOME", (root / "home").string())
            , config("XDG_CONFIG_HOME", (root / "config").string())
            , data("XDG_DATA_HOME", (root / "data").string())
            , run("XDG_RUNTIME_DIR", (root / "run").string())
            , appdata("APPDATA", std::nullopt)
        {
        }
        test::ScopedEnv home;
        test::ScopedEnv config;
        test::ScopedEnv data;
        test::ScopedEnv run;
        test::ScopedEnv appdata;
    };

    QTemporaryDir m_dir;
    fs::path m_root;
    std::optional<OwnFolders> m_env;
};

// An end signal that comes during the start, before the event loop runs, ends the run before any first-run step: in
// the background with a tray to go to, where the window is not shown and the loop would start the steps at once.
TEST_F(EndedStartInside, AnEndSignalBeforeTheLoopStartsNoFirstRunStep)
{
    auto app = lib::start_application(*window, real_options()).value.value();
    // The program's entry catches the end signals before the start.
    lib::quit_on_end_signals();
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(lib::end_signal_received()) << "SIGTERM is ignored here, so the test cannot send it";

    const auto tray_available = [] {
        return true;
    };
    ASSERT_FALSE(lib::run_event_loop(*window, app->switches, true, true, tray_available));
    app->jobs->shut_down();
    EXPECT_EQ(first_run_leavings(), std::vector<std::string>{});
}

} // namespace
