#include "core/sharing/transfers/transfer_list.h"
#include "lib/sharing/transfer_jobs.h"
#include "lib/start/quit_signals.h"
#include "support/bench_skip.h"
#include "support/event_wait.h"
#include "support/wait_limits.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;

// SIGTERM quits the application's event loop as Quit does, so what follows the loop (the exit's end of the
// transfers) runs, also when the signal came before the loop started. One case only: after its first end signal the
// process takes the next one as if none were caught.
TEST(QuitSignals, ATermSignalQuitsTheEventLoopEvenBeforeItRuns)
{
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    if (before.sa_handler == SIG_IGN)
        SKIP_OR_FAIL_BENCH() << "SIGTERM is ignored here, as the program leaves it, so the test cannot send it";
    lib::quit_on_end_signals();
    EXPECT_FALSE(lib::end_signal_received());
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(lib::end_signal_received()) << "told at once, before the loop runs";
    // Only a hang would reach this: the test fails instead of waiting for ever.
    bool held = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&held] {
        held = true;
        QCoreApplication::quit();
    });
    limit.start(60000);
    QCoreApplication::processEvents();
    QCoreApplication::exec();
    EXPECT_FALSE(held) << "the loop was not quit";
    struct sigaction after = {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_DFL) << "a second signal ends the program at once";
}

constexpr const char* ended_child_variable = "ZORVIK_END_SIGNALS_WINDOW";

/// A window that turns down every close, as one that asks a question before it closes: a quit of the application
/// closes its windows first, so while this one is shown a quit is turned down.
class RefusingWindow : public QWidget
{
protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
    }
};

void say(const char* line)
{
    std::fputs(line, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

// The program's run in a process of its own, as its entry runs it: the end signals caught, a window shown (one that
// turns down every close, when the variable says "refusing"), the event loop, then the exit's end of the transfers,
// held by a transfer whose clean-up (the removal of a part on a server that does not answer) waits until this
// process's standard input closes. It tells each step on standard output.
TEST(QuitSignalsInBenchChild, RunsUntilItIsEnded)
{
    const char* kind = std::getenv(ended_child_variable);
    if (!kind)
        GTEST_SKIP() << "runs only as the process of a case of QuitSignals";
    const bool refusing = std::string(kind) == "refusing";
    lib::quit_on_end_signals();
    std::unique_ptr<QWidget> window = refusing ? std::make_unique<RefusingWindow>() : std::make_unique<QWidget>();
    window->show();
    (void)core::TransferList::shared().start_transfer("held at its end", [](const core::TransferContext& transfer) {
        transfer.clean_up_after([] {
            char byte = 0;
            while (::read(STDIN_FILENO, &byte, 1) > 0) { }
        });
        while (!transfer.cancelled())
            std::this_thread::sleep_for(10ms);
        return core::TransferOutcome{false, core::cancelled_text, core::Failure::cancelled};
    });
    QTimer::singleShot(0, [refusing] {
        if (refusing) {
            QCoreApplication::quit();
            say("a quit was asked");
        }
        QTimer::singleShot(0, [] {
            say("the loop runs");
        });
    });
    QCoreApplication::exec();
    say("the loop ended");
    const bool ended = lib::end_transfers_at_exit(2 * test::hang_limit);
    say(ended ? "the exit ended" : "the exit ran out of time");
}

/// Waits until `child` has said `line`; everything it said goes to `said`.
bool wait_for_line(QProcess& child, const std::string& line, std::string& said)
{
    return test::wait_until([&] {
        said += child.readAllStandardOutput().toStdString();
        return said.find(line + "\n") != std::string::npos || child.state() == QProcess::NotRunning;
    }) && said.find(line + "\n") != std::string::npos;
}

// The first end signal (SIGTERM from a logout or `kill`, SIGINT from Ctrl+C, SIGHUP from a terminal that closed)
// ends the event loop as Quit does, also while a window turns quits down, so the exit runs; the second ends the
// program at once, whatever its exit waits for.
TEST(QuitSignals, TheFirstEndSignalQuitsAsQuitDoesAndTheSecondEndsTheProgramAtOnce)
{
    struct Case {
        const char* name;
        int first;
        int second;
        bool refusing_window;
    };
    const Case cases[] = {
        {"SIGTERM, then SIGTERM", SIGTERM, SIGTERM, false},
        {"SIGINT, then SIGTERM", SIGINT, SIGTERM, false},
        {"SIGHUP, then SIGINT", SIGHUP, SIGINT, false},
        {"SIGTERM with a window that turns quits down, then SIGHUP", SIGTERM, SIGHUP, true},
        {"SIGINT with a window that turns quits down, then SIGINT", SIGINT, SIGINT, true},
        {"SIGHUP with a window that turns quits down, then SIGHUP", SIGHUP, SIGHUP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess child;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ended_child_variable),
            c.refusing_window ? QStringLiteral("refusing") : QStringLiteral("plain"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=QuitSignalsInBenchChild.RunsUntilItIsEnded")});
        ASSERT_TRUE(child.waitForStarted(test::hang_limit_ms));
        // Taken once: a process that ended has none, and a signal sent to none would reach this test's whole group.
        const auto id = static_cast<pid_t>(child.processId());
        ASSERT_GT(id, 0);
        std::string said;
        ASSERT_TRUE(wait_for_line(child, "the loop runs", said)) << said;
        if (c.refusing_window) {
            ASSERT_NE(said.find("a quit was asked\nthe loop runs\n"), std::string::npos)
                << "the window turned the quit down\n"
                << said;
        }

        ASSERT_EQ(::kill(id, c.first), 0);
        EXPECT_TRUE(wait_for_line(child, "the loop ended", said)) << said;
        ASSERT_EQ(child.state(), QProcess::Running) << "the exit waits for the transfer's end\n" << said;

        ASSERT_EQ(::kill(id, c.second), 0);
        EXPECT_TRUE(child.waitForFinished(test::hang_limit_ms)) << "the second signal ends the program\n" << said;
        said += child.readAllStandardOutput().toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << said;
        EXPECT_EQ(child.exitCode(), c.second) << "ended by the second signal, not by its exit\n" << said;
        EXPECT_EQ(said.find("the exit"), std::string::npos) << said;
        if (child.state() != QProcess::NotRunning) {
            child.closeWriteChannel();
            child.kill();
            (void)child.waitForFinished(test::hang_limit_ms);
        }
    }
}

} // namespace
