#include "core/system/process_run.h"
#include "core/text/unicode_text.h"
#include "support/peak_memory.h"

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;

const std::string shell = "/bin/sh";

TEST(Utf8Lossy, ReplacesEachMaximalInvalidPart)
{
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    const std::string r = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"valid text unchanged", "a\xC3\xA9\xF0\x9F\x98\x80", "a\xC3\xA9\xF0\x9F\x98\x80"},
        {"lone continuation byte",
            "a\x80"
            "b",
            "a" + r + "b"},
        {"truncated three-byte sequence is one replacement",
            "\xE2\x82"
            "x",
            r + "x"},
        {"overlong two-byte form", "\xC0\xAF", r + r},
        {"surrogate encoded in utf-8", "\xED\xA0\x80", r + r + r},
        {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"cut at the end", "ok\xF0\x9F\x98", "ok" + r},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::utf8_lossy(c.in), c.out);
    }
}

TEST(OneLineText, JoinsWhiteSpaceRunsAndCutsByCharacters)
{
    EXPECT_EQ(core::one_line_text("  Access\r\n\tdenied.\xE2\x80\xA8"
                                  "At line:1  ",
                  300),
        "Access denied. At line:1");
    EXPECT_EQ(core::one_line_text("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(core::one_line_text(" \n ", 300), "");
}

// A hidden run with the given input, environment and limit; its output and error text as one decoded text.
struct LimitedRun {
    bool started = false;
    std::string text;
    bool succeeded = false;
};

LimitedRun run_limited(const std::string& program,
    const std::vector<std::string>& arguments,
    const std::optional<std::string>& input,
    const std::vector<core::EnvironmentEntry>& environment,
    std::chrono::nanoseconds limit)
{
    core::ProcessRequest request;
    request.program = program;
    request.arguments = arguments;
    request.input = input;
    request.environment = environment;
    request.limit = limit;
    const core::ProcessResult run = core::run_process(request);
    return {run.started, core::utf8_lossy(run.out) + core::utf8_lossy(run.err), run.succeeded()};
}

std::optional<std::string> output_of(const std::string& program, const std::vector<std::string>& arguments)
{
    return core::run_process(core::output_request(program, arguments)).output_on_success();
}

TEST(RunProcessForOutput, GivesStandardOutputOnlyForExitCodeZero)
{
    struct Case {
        const char* name;
        std::string program;
        std::vector<std::string> arguments;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"success gives output, error stream dropped", shell, {"-c", "printf 'out\\n'; printf err >&2"}, "out\n"},
        {"exit code 1 gives none", shell, {"-c", "printf out; exit 1"}, std::nullopt},
        {"killed by a signal gives none", shell, {"-c", "kill -9 $$"}, std::nullopt},
        {"missing program gives none", "/nonexistent/zorvik-no-such-program", {}, std::nullopt},
        {"invalid utf-8 is replaced",
            shell,
            {"-c", "printf 'a\\377b'"},
            "a\xEF\xBF\xBD"
            "b"},
        {"standard input is empty", shell, {"-c", "cat; printf end"}, "end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(output_of(c.program, c.arguments), c.expected);
    }
}

TEST(RunProcessForOutput, OutputPastTheCapIsAFailureNotAShorterAnswer)
{
    const std::size_t cap = core::tool_output_cap;
    const std::string flood = "head -c " + std::to_string(1024u * 1024 * 1024) + " /dev/zero";
    struct Case {
        const char* name;
        core::ProcessRequest request;
        std::size_t kept_out;
        std::size_t kept_err;
        bool cut;
    };
    core::ProcessRequest errors_kept = core::tool_request(shell, {"-c", flood + " >&2"}, 60s);
    core::ProcessRequest own_cap = core::output_request(shell, {"-c", "head -c 104857600 /dev/zero"});
    own_cap.output_cap = 104857600;
    const Case cases[] = {
        {"exactly the cap is whole", core::output_request(shell, {"-c", "head -c 1048576 /dev/zero"}), cap, 0, false},
        {"a gibibyte on standard output", core::output_request(shell, {"-c", flood}), cap, 0, true},
        {"a gibibyte on a kept error stream", errors_kept, 0, cap, true},
        {"a bigger cap of the request's own takes a hundred megabytes without stalling", own_cap, 104857600, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        core::ProcessResult run;
        // A flood is watched while it is read, so a broken cap fails before it fills the machine's memory.
        EXPECT_TRUE(test::memory_stays_within(c.cut ? test::flood_memory_bound : std::size_t{1} << 40, [&] {
            run = core::run_process(c.request);
        }));
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.out.size(), c.kept_out);
        EXPECT_EQ(run.err.size(), c.kept_err);
        EXPECT_EQ(run.output_cut, c.cut);
        EXPECT_EQ(run.succeeded(), !c.cut);
        EXPECT_EQ(run.output_on_success().has_value(), !c.cut);
        if (c.cut) {
            // Stopped at the cap rather than read to the end or to the time limit.
            EXPECT_FALSE(run.exit_code.has_value());
            EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
        }
    }
    EXPECT_EQ(core::output_cut_text("net"),
        "The program \"net\" gave a longer answer than 1 MiB, so it was stopped and its answer was not used.");
}

TEST(RunProcessForOutput, GibibyteFloodHoldsNoMoreThanTheCap)
{
    core::ProcessResult run;
    const auto rise = test::peak_memory_rise([&] {
        EXPECT_TRUE(test::memory_stays_within(test::flood_memory_bound, [&] {
            run = core::run_process(
                core::output_request(shell, {"-c", "head -c " + std::to_string(1024u * 1024 * 1024) + " /dev/zero"}));
        }));
    });
    EXPECT_TRUE(run.output_cut);
    EXPECT_EQ(run.out.size(), core::tool_output_cap);
    if (!rise)
        GTEST_SKIP() << "the peak memory of this process cannot be told here (no /proc, or a sanitizer build)";
    EXPECT_LT(*rise, 100u * 1024 * 1024);
}

TEST(RunProcessWithLimit, OutcomesOfChildren)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::optional<std::string> input;
        std::vector<core::EnvironmentEntry> environment;
        std::string text;
        bool succeeded;
    };
    const std::string big(8 * 1024 * 1024, 'x');
    const Case cases[] = {
        {"exit 1 gives output then error, not succeeded",
            {"-c", "printf out; printf err >&2; exit 1"},
            {},
            {},
            "outerr",
            false},
        {"environment entries arrive and replace",
            {"-c", "printf '%s|%s' \"$QZX_A\" \"$HOME\""},
            {},
            {{"QZX_A", "a b\nc"}, {"HOME", "/elsewhere"}},
            "a b\nc|/elsewhere",
            true},
        {"input text is delivered whole and closed", {"-c", "wc -c"}, big, {}, std::to_string(big.size()) + "\n", true},
        {"no input text means an empty standard input", {"-c", "cat; printf end"}, {}, {}, "end", true},
        {"child that never reads its input", {"-c", "sleep 0.2; printf done"}, big, {}, "done", true},
        {"child that exits before reading its input", {"-c", "exit 3"}, big, {}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = run_limited(shell, c.arguments, c.input, c.environment, 20s);
        ASSERT_TRUE(result.started);
        EXPECT_EQ(result.text, c.text);
        EXPECT_EQ(result.succeeded, c.succeeded);
    }
}

// A run whose streams both go to the null device (pkexec with a secret on standard input) reads neither of them.
TEST(RunProcessSilently, WithInputGivesItsExitCodeWithoutReadingDroppedStreams)
{
    static std::vector<std::string> warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            warnings.push_back(text.toStdString());
        });
    core::ProcessRequest request =
        core::silent_request(shell, {"-c", "read -r line; sleep 0.2; [ \"$line\" = secret ] && exit 4"});
    request.input = std::string("secret\n");
    const core::ProcessResult run = core::run_process(request);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exit_code, std::optional<int>(4));
    EXPECT_EQ(warnings, std::vector<std::string>{});
}

TEST(RunProcessWithLimit, MissingProgramGivesNone)
{
    EXPECT_FALSE(run_limited("zorvik-no-such-program", {}, std::string("x"), {}, 5s).started);
}

TEST(RunProcessWithLimit, ChildPastItsLimitIsKilledSoonAfterAndKeepsItsOutput)
{
    const auto limit = 1s;
    const auto start = std::chrono::steady_clock::now();
    const auto result =
        run_limited(shell, {"-c", "printf partial; printf note >&2; exec sleep 30"}, std::nullopt, {}, limit);
    const auto taken = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(result.started);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.text, "partialnote");
    EXPECT_GE(taken, limit);
    // Left alone the child would sleep 30 s; stopped at its limit it ends however slow the machine is.
    EXPECT_LT(taken, limit + 10s) << std::chrono::duration_cast<std::chrono::milliseconds>(taken - limit).count();
}

TEST(RunProcessWithLimit, FloodPastTheLimitIsKilledWithoutDeadlock)
{
    // A steady stream under the cap, so the time limit is what ends it.
    core::ProcessRequest request;
    request.program = shell;
    request.arguments = {"-c", "while :; do head -c 65536 /dev/zero; sleep 0.01; done"};
    request.limit = 500ms;
    request.output_cap = 256u * 1024 * 1024;
    const core::ProcessResult run = core::run_process(request);
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.timed_out);
    EXPECT_FALSE(run.output_cut);
    EXPECT_FALSE(run.succeeded());
    EXPECT_GT(run.out.size(), 0u);
}
} // namespace

TEST(ProcessRequests, EveryRunThatIsWaitedForHasATimeLimit)
{
    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        core::ProcessRequest request;
        std::chrono::nanoseconds limit;
    };
    const Case cases[] = {
        {"made by hand", core::ProcessRequest{}, core::default_process_limit},
        {"for its output", core::output_request("reg.exe", {"query"}), core::default_process_limit},
        {"for its exit code", core::silent_request("pkexec", {"true"}), core::default_process_limit},
        {"a tool with its own limit", core::tool_request("ping", {"-c", "4"}, 12s), 12s},
        {"on this terminal, waiting for a person",
            core::attached_request("pkexec", {"apt-get"}, true),
            core::long_process_limit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.request.limit.has_value());
        EXPECT_EQ(*c.request.limit, c.limit);
    }
}
