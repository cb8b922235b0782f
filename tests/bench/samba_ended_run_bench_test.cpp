#include "core/sharing/remote_file_ops.h"
#include "lib/app/app_state.h"
#include "lib/app/shares_window_entry.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "support/bench_skip.h"
#include "support/event_wait.h"
#include "support/file_trees.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"
#include "support/samba_window_listing.h"
#include "support/wait_limits.h"
#include "support/window_paste.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace samba_ended_run_bench
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::SambaBench;

constexpr const char* ended_inner_marker = "ZORVIK_SAMBA_ENDED_RUN_INNER";
constexpr const char* ended_inner_filter = "SambaEndedRunInside.*";
constexpr const char* child_from_variable = "ZORVIK_ENDED_RUN_FROM";
constexpr const char* child_folder_variable = "ZORVIK_ENDED_RUN_FOLDER";

TEST(SambaEndedRun, ARunEndedBySignalOrKillLeavesNoPartOnARealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    test::SambaRunOptions options;
    options.wait = std::chrono::minutes(10);
    const test::InnerRun run = test::run_self_in_samba_namespace(ended_inner_marker, ended_inner_filter, options);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, ended_inner_filter)) << run.output;
}

// The program of a case, in a process of its own: the Zorvik Shares window of "--shares" (its sample network, as
// the upload needs no listing) while an upload it started runs, until the process is told to end.
TEST(SambaEndedRunInBenchChild, UploadsUntilItIsEnded)
{
    const char* from = std::getenv(child_from_variable);
    const char* folder = std::getenv(child_folder_variable);
    if (!from || !folder)
        GTEST_SKIP() << "runs only as a bench case's own process";
    test::WindowPaste paste({fs::path(from),
        {{"big.bin", false}},
        {},
        core::RemoteFolder{SambaBench::address, "Public", {folder}, {}},
        {},
        false});
    lib::StartOptions options;
    options.real_network = false;
    options.link_enabled = false;
    std::string error;
    const int code = lib::shares_window_standalone(options, &error);
    std::cout << "the window's run ended with " << code << " " << error << ", the row says \"" << paste.row_message()
              << "\"" << std::endl;
    EXPECT_TRUE(error.empty()) << error;
}

class SambaEndedRunInside : public test::SambaBenchSuite<SambaEndedRunInside>
{
public:
    static constexpr const char* bench_marker = ended_inner_marker;
    static constexpr const char* local_prefix = "zorvik-ended-run-local-";
    static constexpr bool empty_public_around_each = true;

protected:
    /// Starts this test program again as the program of one case (`SambaEndedRunInBenchChild`), uploading
    /// `from`/big.bin into Public's folder `folder`.
    static void start_child(QProcess& child, const fs::path& from, const std::string& folder)
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(child_from_variable), QString::fromStdString(from.string()));
        environment.insert(QString::fromLatin1(child_folder_variable), QString::fromStdString(folder));
        environment.remove(QString::fromLatin1(ended_inner_marker));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=SambaEndedRunInBenchChild.UploadsUntilItIsEnded")});
    }

    /// Whether the server holds a file of that name open, as its status tells.
    static bool server_holds_open(const std::string& name)
    {
        QProcess status;
        status.start(QStringLiteral("smbstatus"), {QStringLiteral("-L")});
        if (!status.waitForFinished(test::hang_limit_ms))
            return true;
        return status.readAllStandardOutput().contains(QByteArray::fromStdString(name));
    }
};

// A run of the program ended under an upload: by SIGTERM (a logout, `kill`, a service manager), SIGINT (Ctrl+C) or
// SIGHUP (its terminal closed) it ends as its Quit does, cancelling the upload and removing its part before it
// goes; killed outright (or an exit that ran out of time) it cannot, and the next listing of the folder in the
// program removes the part that run left.
TEST_F(SambaEndedRunInside, NoPartOfAnEndedRunStaysOnTheServer)
{
    struct Case {
        const char* name;
        int signal;
        /// The run ends as its Quit does; else it is killed and a listing follows.
        bool ends_itself;
    };
    const Case cases[] = {
        {"SIGTERM", SIGTERM, true},
        {"SIGINT", SIGINT, true},
        {"SIGHUP", SIGHUP, true},
        {"kill -9, then a listing of the folder", SIGKILL, false},
    };
    test::write_big_file(m_local / "from" / "big.bin", 1024);
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "case" + std::to_string(++number);
        const fs::path there = public_folder() / name;
        fs::create_directories(there);
        test::open_to_everyone(there);
        QProcess child;
        start_child(child, m_local / "from", name);
        ASSERT_TRUE(child.waitForStarted(test::hang_limit_ms));
        ASSERT_TRUE(test::wait_for(
            [&] {
                const auto parts = test::parts_in(there);
                return (!parts.empty() && parts.front().second > 64 * 1024 * 1024)
                    || child.state() == QProcess::NotRunning;
            },
            5min));
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAll().toStdString();
        const auto at_signal = test::parts_in(there);
        ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), c.signal), 0);
        ASSERT_TRUE(child.waitForFinished(test::hang_limit_ms)) << "the run ends";
        const std::string output = child.readAll().toStdString();
        const bool ended_itself = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        const auto after_end = test::parts_in(there);
        std::string after_listing = "no listing";
        if (!c.ends_itself) {
            // The server lets go of the part once it sees the killed run's connection end.
            EXPECT_TRUE(test::wait_for(
                [&] {
                    return after_end.empty() || !server_holds_open(after_end.front().first);
                },
                test::hang_limit));
            test::open_in_shares_window(name);
            // The listing's removal comes after its rows, on the listing's job.
            (void)test::wait_until([&] {
                return test::parts_in(there).empty();
            });
            after_listing = test::parts_text(test::parts_in(there));
        }
        std::cout << c.name << ": on the share at the signal " << test::parts_text(at_signal)
                  << ", after the run ended " << test::parts_text(after_end)
                  << (ended_itself ? " (it ended itself)" : " (it was ended)") << ", after a listing " << after_listing
                  << "\n";
        if (c.ends_itself) {
            EXPECT_TRUE(ended_itself) << output;
            EXPECT_TRUE(after_end.empty()) << test::parts_text(after_end);
        } else {
            EXPECT_EQ(after_end.size(), 1U) << "a killed run leaves its part";
            EXPECT_TRUE(test::parts_in(there).empty()) << after_listing;
        }
        EXPECT_FALSE(fs::exists(there / "big.bin")) << "nothing under the real name";
    }
}

} // namespace samba_ended_run_bench
