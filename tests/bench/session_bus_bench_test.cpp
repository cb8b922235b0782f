#include "support/bench_skip.h"
#include "support/program_run.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>

#include <gtest/gtest.h>

// The program on a display without a session bus, in the real-network mode, inside namespaces of its own.

namespace
{

TEST(SessionBusBench, NoBusDaemonIsStartedWithoutASessionBus)
{
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH()
            << "needs root and unshare to make a network namespace; the real-network mode never runs outside one";
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        SKIP_OR_FAIL_BENCH() << "needs Xvfb for a display of the test's own";
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty())
        GTEST_LOG_(INFO) << "dbus-launch (dbus-x11) is not installed, so no bus could be started here in any case";

    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const auto result = test::run_program(QStandardPaths::findExecutable(QStringLiteral("unshare")).toStdString(),
        {"-n",
            "-p",
            "-f",
            "--mount-proc",
            "--kill-child",
            "sh",
            ZORVIK_BENCH_DIR "/start/no_session_bus.sh",
            test::program_path(),
            work.path().toStdString()},
        QProcessEnvironment::systemEnvironment(),
        60000);
    ASSERT_TRUE(result.finished) << result.out << result.err;
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    QFile program_err(work.filePath(QStringLiteral("program.err")));
    const std::string log = program_err.open(QIODevice::ReadOnly) ? program_err.readAll().toStdString() : "";
    const auto values = test::key_values(result.out);
    ASSERT_EQ(values.count("started"), 1U) << result.out;
    ASSERT_EQ(values.at("started"), "1") << log;
    EXPECT_EQ(values.at("bus_while_running"), "0") << log;
    EXPECT_EQ(values.at("bus_after_end"), "0") << "a bus daemon outlived the program";
}

} // namespace
