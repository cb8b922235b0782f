#include "core/checks/tools.h"
#include "support/standins.h"

#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

namespace
{

using core::DiagnosticTool;

test::StandinAnswer tool_said(std::string out, std::string err = {}, int exit_code = 0)
{
    test::StandinAnswer answer;
    answer.out = std::move(out);
    answer.err = std::move(err);
    answer.exit_code = exit_code;
    return answer;
}

TEST(DiagnosticTarget, Checks)
{
    struct Case {
        const char* name;
        std::string target;
        bool valid;
    };
    const Case cases[] = {
        {"name with spaces around", "  example.com  ", true},
        {"IPv6", "2001:db8::1", true},
        {"leading dash", "-f", false},
        {"leading dash after spaces", "  --help", false},
        {"leading dot", ".example", false},
        {"253 characters", std::string(253, 'a'), true},
        {"254 characters", std::string(254, 'a'), false},
        {"shell text", "a;reboot", false},
        {"space inside", "a b", false},
        {"empty", "   ", false},
        {"non-ASCII", "caf\xC3\xA9.example", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::valid_diagnostic_target(c.target), c.valid);
    }
}

TEST(DiagnosticTools, LinuxCommandLinesKeepTheTargetOneArgument)
{
    EXPECT_EQ(core::diagnostic_command_lines(DiagnosticTool::Ping, " example.com "),
        (std::vector<std::vector<std::string>>{{"ping", "-c", "4", "-W", "2", "example.com"}}));
    EXPECT_EQ(core::diagnostic_command_lines(DiagnosticTool::RouteTrace, "1.1.1.1"),
        (std::vector<std::vector<std::string>>{{"traceroute", "-n", "-m", "15", "-w", "2", "1.1.1.1"}}));
    EXPECT_EQ(core::diagnostic_command_lines(DiagnosticTool::NameLookup, "example.com"),
        (std::vector<std::vector<std::string>>{{"nslookup", "example.com"}}));
    EXPECT_EQ(core::diagnostic_command_lines(DiagnosticTool::RouteTable, "-x"),
        (std::vector<std::vector<std::string>>{{"ip", "-4", "route"}}));
}

class ToolsBench : public ::testing::Test
{
protected:
    test::Standins m_bench;
};

TEST_F(ToolsBench, RefusedTargetRunsNothing)
{
    m_bench.add_program("ping");
    const auto run = core::diagnostic_tools_text(DiagnosticTool::Ping, "-f flood");
    EXPECT_EQ(run,
        (core::DiagnosticRun{{},
            "That is not a valid address or website name. Use letters, digits, dots and dashes only."}));
    EXPECT_TRUE(m_bench.calls("ping").empty());
}

TEST_F(ToolsBench, OutputBlankOnlyAndErrorStreams)
{
    m_bench.add_program("ping");
    m_bench.set_answer("ping", tool_said("\n  \n"));
    EXPECT_EQ(core::diagnostic_tools_text(DiagnosticTool::Ping, " host.example "),
        (core::DiagnosticRun{"ping -c 4 -W 2 host.example", "(no output)"}));
    EXPECT_EQ(m_bench.calls("ping")[0].arguments, (std::vector<std::string>{"-c", "4", "-W", "2", "host.example"}));

    m_bench.set_answer("ping", tool_said("", "ping: unknown host\n", 2));
    EXPECT_EQ(core::diagnostic_tools_text(DiagnosticTool::Ping, "host.example").output, "ping: unknown host\n");

    m_bench.set_answer("ping", tool_said("out\n", "  \n", 0));
    EXPECT_EQ(core::diagnostic_tools_text(DiagnosticTool::Ping, "host.example").output, "out\n");
}

// The shell prints at once and only then sleeps, so its line is written long before the limit even on a loaded
// machine; a tool left to finish would take 30 s.
TEST(DiagnosticTools, SlowToolIsStoppedWithItsOutputKept)
{
    const auto start = std::chrono::steady_clock::now();
    const auto output = core::run_tool_capture({"sh", "-c", "printf 'partial\\n'; exec sleep 30"}, 2);
    const auto taken = std::chrono::steady_clock::now() - start;
    EXPECT_GE(taken, std::chrono::seconds(2));
    EXPECT_LT(taken, std::chrono::seconds(15)) << "stopped at its limit, long before it would have ended";
    EXPECT_EQ(output, std::optional<std::string>("partial\n\n(stopped: it took too long)\n"));
}

TEST_F(ToolsBench, HugeOutputIsCapped)
{
    m_bench.add_program("chatty");
    m_bench.set_answer("chatty", tool_said(std::string(50u * 1024 * 1024, 'x')));
    const auto output = core::run_tool_capture({"chatty"}, 40);
    ASSERT_TRUE(output);
    // The start is shown, and said to be only the start.
    EXPECT_EQ(*output,
        std::string(1024u * 1024u, 'x') + "\n(stopped: it wrote more than 1 MiB, so only the start is shown)\n");
}

TEST_F(ToolsBench, OutputIsKeptAsPlainText)
{
    struct Case {
        const char* name;
        std::string out;
        std::string err;
        std::string shown;
    };
    const Case cases[] = {
        {"carriage returns and colour codes", "a\x1b[1mb\r\nc\td\n", "", "a[1mb\nc\td\n"},
        {"bell, delete and a C1 control", "x\ay\x7fz\xc2\x85!\n", "", "xyz!\n"},
        {"error stream too", "out\n", "e\x07rr\r\n", "out\nerr\n"},
        {"invalid bytes become replacement characters", "ok \xff\n", "", "ok \xef\xbf\xbd\n"},
        {"markup is only text", "<b>bold</b> &amp;\n", "", "<b>bold</b> &amp;\n"},
    };
    m_bench.add_program("chatty");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_bench.set_answer("chatty", tool_said(c.out, c.err));
        EXPECT_EQ(core::run_tool_capture({"chatty"}, 10), std::optional<std::string>(c.shown));
    }
}

TEST(DiagnosticTools, MissingProgramIsNamed)
{
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    ::setenv("PATH", "/nonexistent-zorvik", 1);
    const auto run = core::diagnostic_tools_text(DiagnosticTool::RouteTrace, "example.com");
    const auto table = core::run_tool_capture({"ip", "-4", "route"}, 5);
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(run.command_line, "");
    EXPECT_EQ(run.output,
        "This computer has none of these programs installed: traceroute. Install one with your package manager (for "
        "example `sudo apt install traceroute` or `sudo dnf install traceroute`).");
    EXPECT_FALSE(table);
}

TEST(RouteHops, WindowsAndLinuxTraces)
{
    const std::string windows = "\r\nTracing route to 1.1.1.1 over a maximum of 6 hops\r\n\r\n"
                                "  1    <1 ms    <1 ms    <1 ms  192.168.1.1\r\n"
                                "  2     *        *        *     Request timed out.\r\n"
                                "  3    12 ms    11 ms    13 ms  100.64.0.1\r\n"
                                "\r\nTrace complete.\r\n";
    EXPECT_EQ(core::parse_route_hops(windows),
        (std::vector<core::RouteHop>{{1, "192.168.1.1"}, {2, std::nullopt}, {3, "100.64.0.1"}}));
    const std::string linux_trace = "traceroute to 1.1.1.1 (1.1.1.1), 6 hops max, 60 byte packets\n"
                                    " 1  10.0.0.1  0.412 ms  0.380 ms  0.371 ms\n"
                                    " 2:  172.16.5.1  1.2 ms\n"
                                    "+3  203.0.113.1  9.1 ms\n"
                                    " 99999999999  198.51.100.1\n";
    const auto hops = core::parse_route_hops(linux_trace);
    EXPECT_EQ(hops, (std::vector<core::RouteHop>{{1, "10.0.0.1"}, {2, "172.16.5.1"}, {3, "203.0.113.1"}}));
    std::vector<std::optional<std::string>> addresses;
    for (const auto& hop : hops)
        addresses.push_back(hop.address);
    EXPECT_EQ(core::first_public_ipv4(addresses), std::optional<std::string>("203.0.113.1"));
    EXPECT_EQ(core::first_public_ipv4(
                  {"192.168.1.1", std::nullopt, "10.1.1.1", "169.254.1.1", "0.0.0.0", "127.0.0.1", "172.20.0.1"}),
        std::nullopt);
    EXPECT_EQ(core::first_public_ipv4({"not-an-address", "100.64.0.1"}), std::optional<std::string>("100.64.0.1"));
}

} // namespace
