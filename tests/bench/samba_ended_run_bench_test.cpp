#include "core/sharing/remote_file_ops.h"
#include "lib/app/app_state.h"
#include "lib/app/shares_window_entry.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/sharing/transfer_jobs.h"
#include "support/bench_skip.h"
#include "support/event_wait.h"
#include "support/file_trees.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"
#include "support/samba_window_listing.h"
#include "support/slowed_loopback.h"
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
#include <optional>
#include <regex>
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
        return server_handles(name) > 0;
    }

    /// How many handles of a file of that name the server holds open, as its status tells.
    static int server_handles(const std::string& name)
    {
        QProcess status;
        status.start(QStringLiteral("smbstatus"), {QStringLiteral("-L")});
        if (!status.waitForFinished(test::hang_limit_ms))
            return 1;
        return static_cast<int>(status.readAllStandardOutput().count(QByteArray::fromStdString(name)));
    }

    /// The connections begun to the server since a `ServerPortRule` of the chain "begun" began counting them: one
    /// for each smbclient that reaches it, as each starts its own. -1 when the count cannot be read.
    static long connections_begun()
    {
        QProcess list;
        list.start(QStringLiteral("nft"),
            {QStringLiteral("list"),
                QStringLiteral("chain"),
                QStringLiteral("inet"),
                QStringLiteral("zorvikbench"),
                QStringLiteral("begun")});
        if (!list.waitForFinished(test::hang_limit_ms) || list.exitCode() != 0)
            return -1;
        const std::string text = list.readAllStandardOutput().toStdString();
        std::smatch packets;
        if (!std::regex_search(text, packets, std::regex("counter packets ([0-9]+)")))
            return -1;
        return std::stol(packets[1].str());
    }
};

/// A chain of the bench's packet filter on what goes out to the server's file sharing port, with one rule, for as
/// long as the object lives: `drop` makes the server stop answering, `counter` counts the connections begun.
class ServerPortRule
{
public:
    ServerPortRule(const char* chain, int priority, const char* what)
        : m_chain(QString::fromLatin1(chain))
    {
        m_made = run(QStringLiteral("nft add chain inet zorvikbench %1 '{ type filter hook output priority %2; }' && "
                                    "nft add rule inet zorvikbench %1 ip daddr %3 tcp dport 445 %4")
                         .arg(m_chain)
                         .arg(priority)
                         .arg(QString::fromLatin1(SambaBench::address), QString::fromLatin1(what)));
    }
    ServerPortRule(const ServerPortRule&) = delete;
    ServerPortRule& operator=(const ServerPortRule&) = delete;
    ~ServerPortRule()
    {
        (void)run(
            QStringLiteral("nft flush chain inet zorvikbench %1; nft delete chain inet zorvikbench %1").arg(m_chain));
    }
    [[nodiscard]] bool made() const
    {
        return m_made;
    }

private:
    static bool run(const QString& line)
    {
        QProcess shell;
        shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), line});
        return shell.waitForFinished(test::hang_limit_ms) && shell.exitCode() == 0;
    }
    QString m_chain;
    bool m_made = false;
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
        // A process that ended has no id, and a signal sent to none would reach this test's whole group.
        const auto id = static_cast<pid_t>(child.processId());
        ASSERT_GT(id, 0);
        ASSERT_EQ(::kill(id, c.signal), 0);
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

// Over a slow link the server is still taking the bytes on their way to a stopped upload's part when the removal of
// the part comes, and refuses it (NT_STATUS_SHARING_VIOLATION) until its end of the stopped upload's connection has
// ended, a moment later. A run ended by a signal under an upload tries the removal again, each time with a new
// smbclient, while the server answers, so no part stays; the same when another client keeps the part open for a
// while after the signal. A server that stops answering holds the exit no longer than its limit, and the part it
// keeps goes at the next listing of the folder.
TEST_F(SambaEndedRunInside, AnEndedRunTriesAPartAgainWhileTheServerAnswers)
{
    enum class Server {
        /// It answers; the first removals may race its handle of the part.
        Answers,
        /// Another client holds the part open until the run has tried its removal three times.
        HeldOpen,
        /// It stops answering as the signal comes.
        StopsAnswering,
    };
    struct Case {
        const char* name;
        Server server;
    };
    const Case cases[] = {
        {"SIGTERM under an upload over 40 Mbit/s, first try", Server::Answers},
        {"SIGTERM under an upload over 40 Mbit/s, second try", Server::Answers},
        {"SIGTERM under an upload over 40 Mbit/s, third try", Server::Answers},
        {"another client holds the part open after the signal", Server::HeldOpen},
        {"the server stops answering as the signal comes", Server::StopsAnswering},
    };
    const test::SlowedLoopback link;
    ASSERT_TRUE(link.made()) << "tc could not slow the bench's link";
    const ServerPortRule counting("begun", 10, "'tcp flags & (syn|ack) == syn' counter");
    ASSERT_TRUE(counting.made());
    test::write_big_file(m_local / "from" / "big.bin", 256);
    constexpr std::uint64_t sent_before_signal = 8 * 1024 * 1024;
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "slow" + std::to_string(++number);
        const fs::path there = public_folder() / name;
        fs::create_directories(there);
        test::open_to_everyone(there);
        QProcess child;
        start_child(child, m_local / "from", name);
        ASSERT_TRUE(child.waitForStarted(test::hang_limit_ms));
        ASSERT_TRUE(test::wait_for(
            [&] {
                const auto parts = test::parts_in(there);
                return (!parts.empty() && parts.front().second > sent_before_signal)
                    || child.state() == QProcess::NotRunning;
            },
            5min));
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAll().toStdString();
        const auto at_signal = test::parts_in(there);
        ASSERT_EQ(at_signal.size(), 1U);
        const std::string part = at_signal.front().first;

        QProcess holder;
        if (c.server == Server::HeldOpen) {
            holder.start(QStringLiteral("smbclient"),
                {QStringLiteral("//%1/Public").arg(QString::fromLatin1(SambaBench::address)),
                    QStringLiteral("-U"),
                    QStringLiteral("guest%"),
                    QStringLiteral("-D"),
                    QString::fromStdString(name)});
            holder.setProcessChannelMode(QProcess::MergedChannels);
            ASSERT_TRUE(holder.waitForStarted(test::hang_limit_ms));
            holder.write(QByteArray::fromStdString("open \"" + part + "\"\n"));
            ASSERT_TRUE(holder.waitForBytesWritten(test::hang_limit_ms));
            // Through the event loop, which tells when a child ended.
            ASSERT_TRUE(test::wait_until([&] {
                return server_handles(part) >= 2 || holder.state() == QProcess::NotRunning;
            })) << "the upload's handle and the other client's";
            ASSERT_EQ(holder.state(), QProcess::Running) << holder.readAll().toStdString();
        }
        std::optional<ServerPortRule> silence;
        if (c.server == Server::StopsAnswering) {
            silence.emplace("silent", 0, "drop");
            ASSERT_TRUE(silence->made());
        }
        const long begun_before = connections_begun();
        ASSERT_GE(begun_before, 0);
        const auto signalled = std::chrono::steady_clock::now();
        const auto id = static_cast<pid_t>(child.processId());
        ASSERT_GT(id, 0);
        ASSERT_EQ(::kill(id, SIGTERM), 0);
        long tries = 0;
        if (c.server == Server::HeldOpen) {
            // The other client lets go once the run has tried the part three times (the clean-up of the stopped
            // upload, the exit's sweep and one more try), or once the run has ended without as many.
            (void)test::wait_until([&] {
                tries = connections_begun() - begun_before;
                return tries >= 3 || child.state() == QProcess::NotRunning;
            });
            holder.closeWriteChannel();
            EXPECT_TRUE(holder.waitForFinished(test::hang_limit_ms));
        }
        ASSERT_TRUE(child.waitForFinished(test::hang_limit_ms)) << "the run ends";
        const auto took = std::chrono::steady_clock::now() - signalled;
        const std::string output = child.readAll().toStdString();
        const bool ended_itself = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        const auto after_end = test::parts_in(there);
        if (c.server != Server::HeldOpen)
            tries = connections_begun() - begun_before;
        std::string after_listing = "no listing";
        if (c.server == Server::StopsAnswering) {
            silence.reset();
            EXPECT_TRUE(test::wait_for(
                [&] {
                    return after_end.empty() || !server_holds_open(after_end.front().first);
                },
                test::hang_limit));
            test::open_in_shares_window(name);
            (void)test::wait_until([&] {
                return test::parts_in(there).empty();
            });
            after_listing = test::parts_text(test::parts_in(there));
        }
        std::cout << c.name << ": on the share at the signal " << test::parts_text(at_signal) << ", ended after "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms"
                  << (ended_itself ? " (it ended itself)" : " (it was ended)") << " with " << tries
                  << " connections begun, left " << test::parts_text(after_end) << ", after a listing " << after_listing
                  << "\n";
        EXPECT_TRUE(ended_itself) << output;
        EXPECT_LT(took, lib::transfers_exit_limit + 5s) << "the exit ends within its limit";
        if (c.server == Server::StopsAnswering) {
            EXPECT_EQ(after_end.size(), 1U) << "a server that does not answer keeps the part";
            EXPECT_TRUE(test::parts_in(there).empty()) << after_listing;
        } else {
            EXPECT_TRUE(after_end.empty()) << test::parts_text(after_end);
        }
        if (c.server == Server::HeldOpen) {
            EXPECT_GE(tries, 3) << "tried again while the server answered";
        }
        EXPECT_FALSE(fs::exists(there / "big.bin")) << "nothing under the real name";
    }
}

} // namespace samba_ended_run_bench
