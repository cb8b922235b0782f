#include "lib/start/handoff.h"
#include "support/bench_skip.h"
#include "support/program_run.h"
#include "support/wait_limits.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace
{

struct Way {
    const char* name;
    const char* second_username;
    const char* second_runtime; // "run1" shares the first copy's socket folder, "run2" is a folder of its own
    const char* second_user; // "same" as the first copy's, or "other" (user 65534)
    bool reaches_first;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Way& way, std::ostream* os)
{
    *os << way.name;
}

class HandoffTwoCopies : public testing::TestWithParam<Way>
{
};

// Both copies run in the real-network mode, so they run inside a network namespace of their own; a PID namespace
// around them makes sure no copy outlives the test, whatever happens to the script.
TEST_P(HandoffTwoCopies, SecondStartReachesOnlyACopyOfItsOwnUser)
{
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH()
            << "needs root and unshare to make a network namespace; the real-network mode never runs outside one";
    const Way& way = GetParam();
    const std::string first_username = "zorvik-bench";
    // The ways that must not reach the first copy share its user name, so a port named after it would be shared.
    if (!way.reaches_first) {
        ASSERT_EQ(lib::handoff_port(first_username), lib::handoff_port(std::string(way.second_username)));
    }

    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    const auto result = test::run_program(unshare.toStdString(),
        {"-n",
            "-p",
            "-f",
            "--kill-child",
            "sh",
            ZORVIK_BENCH_DIR "/handoff/two_copies.sh",
            test::program_path(),
            work.path().toStdString(),
            first_username,
            way.second_username,
            way.second_runtime,
            way.second_user},
        QProcessEnvironment::systemEnvironment(),
        5 * test::hang_limit_ms);
    ASSERT_TRUE(result.finished) << result.out << result.err;
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;

    const auto log = [&work](const char* name) {
        QFile file(work.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    };
    const std::string first_log = log("first.err");
    const auto values = test::key_values(result.out);
    ASSERT_EQ(values.count("first_started"), 1u) << result.out << result.err;
    ASSERT_EQ(values.at("first_started"), "1") << first_log;
    EXPECT_EQ(values.at("first_alive"), "1") << first_log;
    if (way.reaches_first) {
        EXPECT_EQ(values.at("second_exit"), "0");
        // A second copy that missed the first would run on until the script's 60 s watchdog; a busy machine takes
        // far less to start one that hands off.
        EXPECT_LT(std::stoi(values.at("second_ms")), 45000);
        EXPECT_NE(first_log.find("hand-off request: share"), std::string::npos) << first_log;
        EXPECT_EQ(first_log.find("hand-off request: show"), std::string::npos) << first_log;
        return;
    }
    EXPECT_EQ(values.at("first_got_request"), "0") << first_log;
    ASSERT_EQ(values.at("second_own_copy"), "1") << log("second.err");
    EXPECT_EQ(values.at("third_exit"), "0") << log("third.err");
    EXPECT_EQ(values.at("second_got_share"), "1") << log("second.err");
}

INSTANTIATE_TEST_SUITE_P(Ways,
    HandoffTwoCopies,
    testing::Values(Way{"SameUserSameFolder", "zorvik-bench-other", "run1", "same", true},
        Way{"SameUserNameOtherFolder", "zorvik-bench", "run2", "same", false},
        Way{"OtherUser", "zorvik-bench", "run2", "other", false}),
    [](const testing::TestParamInfo<Way>& way_info) {
        return std::string(way_info.param.name);
    });

} // namespace
