#include "core/system/process_run.h"
#include "lib/app/app_state.h"
#include "lib/app/check_wiring.h"
#include "lib/checks/check_handlers.h"
#include "lib/checks/check_panels.h"
#include "main_window_fixture.h"
#include "support/bench_skip.h"
#include "support/own_namespace.h"
#include "support/program_run.h"
#include "support/qml_harness.h"
#include "support/standins.h"
#include "support/wait_limits.h"

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

// The tools card's requests as the window's handler answers them: refused targets never reach a program, a flood of
// output stays bounded and plain, and (inside a network namespace of the test's own) a real ping of loopback.

namespace
{

using namespace std::string_literals;

constexpr const char* net_tool_inside_marker = "ZORVIK_NET_TOOL_TEST_NETNS";
const QString refusal =
    QStringLiteral("That is not a valid address or website name. Use letters, digits, dots and dashes only.");

class NetToolRequestTest : public ui_test::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        app = std::make_shared<lib::AppState>();
        app->start.real_network = false;
        lib::wire_check_handlers(*window, app);
    }

    /// Raises the tools card's request and waits for its result.
    void run_tool(const QString& tool, const QString& target)
    {
        window->invoke_tool_requested(tool, target);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !window->tool_busy();
            },
            test::hang_limit_ms));
    }

    /// The Net Troubleshooting page loaded alone with the window's tool command and `output`, as the tools card
    /// shows them.
    void show_tool_result(test::QmlHarness& harness, const QString& output) const
    {
        QString error;
        ASSERT_TRUE(
            harness.load(test::QmlHarness::module_url(QStringLiteral("troubleshooting/NetTroubleshootingPage.qml")),
                {{QStringLiteral("page_width"), 1000},
                    {QStringLiteral("page_height"), 800},
                    {QStringLiteral("tool_command_text"), window->tool_command_text()},
                    {QStringLiteral("tool_output"), output}},
                &error))
            << error.toStdString();
    }

    std::shared_ptr<lib::AppState> app;
};

TEST_F(NetToolRequestTest, BadTargetsGetTheRefusalAndRunNothing)
{
    test::Standins standins;
    for (const char* program : {"ping", "traceroute", "nslookup"})
        standins.add_program(program);
    struct Case {
        const char* name;
        QString target;
    } const cases[] = {
        {"an option", QStringLiteral("-f")},
        {"shell text", QStringLiteral("; rm -rf /")},
        {"ten thousand characters", QString(10000, QLatin1Char('a'))},
        {"empty", QString()},
        {"only spaces", QStringLiteral("   ")},
        {"command substitution", QStringLiteral("$(reboot)")},
        {"a second argument", QStringLiteral("127.0.0.1 -f")},
        {"a line break", QStringLiteral("127.0.0.1\n-f")},
    };
    for (const auto& c : cases) {
        for (const char* tool : {"ping", "trace", "lookup"}) {
            SCOPED_TRACE(std::string(c.name) + " / " + tool);
            run_tool(QString::fromLatin1(tool), c.target);
            EXPECT_EQ(window->tool_output(), refusal);
            EXPECT_TRUE(window->tool_command_text().isEmpty());
        }
    }
    for (const char* program : {"ping", "traceroute", "nslookup"})
        EXPECT_TRUE(standins.calls(program).empty()) << program << " ran";
}

TEST_F(NetToolRequestTest, FloodOfOutputStaysBoundedAndPlain)
{
    test::Standins standins;
    standins.add_program("ping");
    test::StandinAnswer flood;
    flood.out = "\x1b[31m<b>red</b>\x1b[0m\r\nbell\a and nul\0 end\n"s + std::string(10u * 1024 * 1024, 'x');
    flood.err = std::string(10u * 1024 * 1024, 'y');
    standins.set_answer("ping", flood);
    run_tool(QStringLiteral("ping"), QStringLiteral(" example.org "));
    EXPECT_EQ(window->tool_command_text(), QStringLiteral("ping -c 4 -W 2 example.org"));
    const QString output = window->tool_output();
    // Each stream is cut at the cap, and a note says so; the shown text adds a line break per limit's worth of
    // characters. Which stream fills first, and how much of the other is read by then, depends on the machine's load.
    const QString cut_note = QStringLiteral("\n(stopped: it wrote more than 1 MiB, so only the start is shown)\n");
    EXPECT_TRUE(output.endsWith(cut_note)) << output.right(80).toStdString();
    const std::size_t streams = 2 * core::tool_output_cap;
    EXPECT_LE(static_cast<std::size_t>(output.size()),
        streams + streams / static_cast<std::size_t>(lib::tool_output_line_limit) + 1
            + static_cast<std::size_t>(cut_note.size()));
    EXPECT_TRUE(output.startsWith(QStringLiteral("[31m<b>red</b>[0m\nbell and nul end\nxxx")))
        << output.left(60).toStdString();
    for (const QChar c : output)
        ASSERT_TRUE(c == QLatin1Char('\n') || c == QLatin1Char('\t') || c.unicode() >= 0x20) << int(c.unicode());
    // One unbroken line would take minutes to lay out; the card gets short lines.
    for (const auto& line : output.split(QLatin1Char('\n')))
        ASSERT_LE(line.size(), lib::tool_output_line_limit);

    // The page shows all of it as it stands: markup stays text.
    test::QmlHarness harness;
    ASSERT_NO_FATAL_FAILURE(show_tool_result(harness, output));
    QQuickItem* shown = harness.find_item(QStringLiteral("tool_output_text"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
    EXPECT_TRUE(shown->property("text").toString().startsWith(QStringLiteral("[31m<b>red</b>")));
}

TEST(NetToolNamespace, PingOfLoopbackInsideItsOwnNamespace)
{
    if (std::getenv(net_tool_inside_marker))
        GTEST_SKIP() << "this is the inner run";
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH()
            << "cannot make a network namespace here (needs root and unshare); no ping is sent outside one";
    const test::InnerRun inner = test::run_self_in_own_namespace(net_tool_inside_marker, "NetToolInside.*");
    EXPECT_TRUE(test::every_inner_test_passed(inner, "NetToolInside.*"));
}

class NetToolInside : public NetToolRequestTest
{
protected:
    void SetUp() override
    {
        if (!std::getenv(net_tool_inside_marker))
            GTEST_SKIP() << "runs only inside the namespace that NetToolNamespace makes";
        ASSERT_TRUE(test::only_loopback_here()) << "not in an empty network namespace";
        ASSERT_EQ(std::system("ip link set lo up"), 0);
        NetToolRequestTest::SetUp();
    }
};

TEST_F(NetToolInside, PingShowsItsCommandAndRealOutput)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ping")).isEmpty())
        SKIP_OR_FAIL_BENCH() << "ping is not installed (iputils-ping)";
    window->invoke_tool_requested(QStringLiteral("ping"), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(window->tool_busy());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !window->tool_busy();
        },
        test::hang_limit_ms));
    EXPECT_EQ(window->tool_command_text(), QStringLiteral("ping -c 4 -W 2 127.0.0.1"));
    const QString output = window->tool_output();
    EXPECT_TRUE(output.contains(QStringLiteral("4 packets transmitted, 4 received"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("from 127.0.0.1"))) << output.toStdString();

    test::QmlHarness harness;
    ASSERT_NO_FATAL_FAILURE(show_tool_result(harness, output));
    EXPECT_EQ(harness.find_item(QStringLiteral("tool_command_line"))->property("text").toString(),
        QStringLiteral("Command: ping -c 4 -W 2 127.0.0.1"));
    EXPECT_EQ(harness.find_item(QStringLiteral("tool_output_text"))->property("text").toString(), output);
}

} // namespace
