#include "core/system/hidden_process.h"
#include "core/text/unicode_text.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <QProcessEnvironment>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::ScopedEnv;

const std::string shell = "/bin/sh";

std::vector<std::string> powershell_arguments_for(const std::string& script)
{
    return {"-NoProfile",
        "-NonInteractive",
        "-ExecutionPolicy",
        "Bypass",
        "-EncodedCommand",
        core::encode_powershell_command(script)};
}

// The elevated script is the last argument of Start-Process in the outer script, between "'".
std::string inner_script_of(const std::string& outer)
{
    const std::string marker = "'-EncodedCommand','";
    const auto start = outer.find(marker);
    if (start == std::string::npos)
        return {};
    const auto from = start + marker.size();
    return test::decode_powershell_command(outer.substr(from, outer.find('\'', from) - from)).value_or("");
}

std::vector<fs::path> files_of_this_process(const fs::path& folder)
{
    std::vector<fs::path> found;
    const std::string prefix = "qzx-" + std::to_string(::getpid()) + "-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(EncodePowershellCommand, MatchesBase64OfUtf16LittleEndian)
{
    // Expected values from Python: base64.b64encode(text.encode("utf-16-le")).
    struct Case {
        const char* name;
        std::string script;
        std::string encoded;
    };
    const Case cases[] = {
        {"empty script gives empty text", "", ""},
        {"plain ascii",
            "Get-NetAdapter | ConvertTo-Json",
            "RwBlAHQALQBOAGUAdABBAGQAYQBwAHQAZQByACAAfAAgAEMAbwBuAHYAZQByAHQAVABvAC0ASgBzAG8AbgA="},
        {"one pad character", "a", "YQA="},
        {"two pad characters", "ab", "YQBiAA=="},
        {"no padding", "abc", "YQBiAGMA"},
        {"latin letters above ascii",
            "Gr\xC3\xBC\xC3\x9F"
            "e",
            "RwByAPwA3wBlAA=="},
        {"cjk uses high bytes", "\xE7\xBD\x91\xE7\xBB\x9C", "UX/cfg=="},
        {"beyond the basic plane as surrogate pairs", "\xF0\x9F\x98\x80 x \xF0\x9D\x84\x9E", "PdgA3iAAeAAgADTYHt0="},
        {"line breaks and quotes unchanged",
            "$env:QZX_TEXT\r\n'\"",
            "JABlAG4AdgA6AFEAWgBYAF8AVABFAFgAVAANAAoAJwAiAA=="},
        {"embedded nul", std::string("a\0b", 3), "YQAAAGIA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::encode_powershell_command(c.script), c.encoded);
    }
}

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

TEST(RunHiddenCapture, GivesStandardOutputOnlyForExitCodeZero)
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
        EXPECT_EQ(core::run_hidden_capture(c.program, c.arguments), c.expected);
    }
}

TEST(RunHiddenCapture, TakesAHundredMegabyteFloodWithoutStalling)
{
    const auto out =
        core::run_hidden_capture(shell, {"-c", "head -c 104857600 /dev/zero; head -c 1048576 /dev/zero >&2"});
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->size(), 104857600u);
}

TEST(RunHiddenWithInput, OutcomesOfChildren)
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
        const auto result = core::run_hidden_with_input(shell, c.arguments, c.input, c.environment, 20s);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->text, c.text);
        EXPECT_EQ(result->succeeded, c.succeeded);
    }
}

TEST(RunHiddenWithInput, MissingProgramGivesNone)
{
    EXPECT_FALSE(core::run_hidden_with_input("zorvik-no-such-program", {}, std::string("x"), {}, 5s).has_value());
}

TEST(RunHiddenWithInput, ChildPastItsLimitIsKilledSoonAfterAndKeepsItsOutput)
{
    const auto limit = 1s;
    const auto start = std::chrono::steady_clock::now();
    const auto result = core::run_hidden_with_input(shell,
        {"-c", "printf partial; printf note >&2; exec sleep 30"},
        std::nullopt,
        {},
        limit);
    const auto taken = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->succeeded);
    EXPECT_EQ(result->text, "partialnote");
    EXPECT_GE(taken, limit);
    // One 40 ms poll plus the kill; the margin allows for a loaded machine.
    EXPECT_LT(taken, limit + 150ms) << std::chrono::duration_cast<std::chrono::milliseconds>(taken - limit).count();
}

TEST(RunHiddenWithInput, FloodPastTheLimitIsKilledWithoutDeadlock)
{
    const auto result = core::run_hidden_with_input(shell,
        {"-c", "while :; do head -c 1048576 /dev/zero; done"},
        std::nullopt,
        {},
        500ms);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->succeeded);
    EXPECT_GT(result->text.size(), 0u);
}

TEST(RunPowershell, PassesTheEncodedScriptAndGivesOutputOnSuccess)
{
    test::Standins bench;
    const std::string script = "Get-NetAdapter | ConvertTo-Json -Depth 3 # caf\xC3\xA9";
    struct Case {
        const char* name;
        int exit_code;
        std::optional<std::string> expected;
    };
    const Case cases[] = {{"exit 0 gives output", 0, "[1]\n"}, {"exit 1 gives none", 1, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bench.set_answer("powershell.exe", {"[1]\n", "warning", c.exit_code});
        EXPECT_EQ(core::run_powershell(script), c.expected);
    }
    const auto calls = bench.calls("powershell.exe");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].arguments, powershell_arguments_for(script));
    EXPECT_EQ(calls[0].script, script);
}

TEST(RunPowershellWithEnv, ValuesArriveInTheEnvironmentNotTheScript)
{
    test::Standins bench;
    const std::string script = "Write-Output $env:QZX_TEXT";
    const std::vector<core::EnvironmentEntry> values{{"QZX_TITLE", "Zorvik Network Manager"},
        {"QZX_TEXT", "it's <b>&amp; \"x\"\n$(rm -rf)"}};
    struct Case {
        const char* name;
        int exit_code;
        bool succeeded;
    };
    const Case cases[] = {{"exit 0", 0, true}, {"exit 1", 1, false}, {"exit 126", 126, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bench.set_answer("powershell.exe", {"out", "err", c.exit_code});
        const auto result = core::run_powershell_with_env(script, values, 20s);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->succeeded, c.succeeded);
        EXPECT_EQ(result->text, "outerr");
    }
    const auto calls = bench.calls("powershell.exe");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].arguments, powershell_arguments_for(script));
    EXPECT_EQ(calls[0].script, script);
    EXPECT_EQ(calls[0].qzx_env,
        (std::map<std::string, std::string>{{"QZX_TEXT", values[1].second}, {"QZX_TITLE", values[0].second}}));
}

TEST(RunPowershellWithEnv, SlowScriptIsCutAtItsLimit)
{
    test::Standins bench;
    bench.set_answer("powershell.exe", {"started", "", 0, 20s});
    // A few seconds, so a busy machine still starts the stand-in and lets it print before the cut.
    const auto result = core::run_powershell_with_env("Start-Sleep 20", {}, 3s);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->succeeded);
    EXPECT_EQ(result->text, "started");
}

class RunPowershellElevated : public testing::Test
{
protected:
    void SetUp() override
    {
        m_temp = m_bench.folder() / "temp with 'quote'";
        fs::create_directories(m_temp);
        m_tmpdir = std::make_unique<ScopedEnv>("TMPDIR", m_temp.string());
    }

    test::Standins m_bench;
    fs::path m_temp;
    std::unique_ptr<ScopedEnv> m_tmpdir;
};

TEST_F(RunPowershellElevated, ValueFilesAreOwnerOnlyWhileTheyLiveAndGoneAfterwards)
{
    m_bench.set_answer("powershell.exe", {"", "", 0, 0ms, true});
    const std::string script = "New-SmbShare -Name x";
    auto run = std::async(std::launch::async, [&] {
        return core::run_powershell_elevated(script, {{"QZX_PASS", "s3cret 'pw'"}, {"QZX_USER", "zorvik"}});
    });
    ASSERT_TRUE(m_bench.wait_for_call("powershell.exe", 1));

    const auto files = files_of_this_process(m_temp);
    ASSERT_EQ(files.size(), 2u);
    const std::string values[] = {"s3cret 'pw'", "zorvik"};
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].string());
        EXPECT_EQ(files[i].filename().string().substr(files[i].filename().string().size() - 6),
            "-" + std::to_string(i) + ".tmp");
        struct stat info {
        };
        ASSERT_EQ(::stat(files[i].c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        std::ifstream in(files[i], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), values[i]);
    }

    const auto calls = m_bench.calls("powershell.exe");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].script.has_value());
    const std::string& outer = *calls[0].script;
    const std::string inner = inner_script_of(outer);
    EXPECT_EQ(outer,
        "try { $p = Start-Process -FilePath powershell.exe -Verb RunAs -Wait -PassThru -WindowStyle Hidden "
        "-ArgumentList '-NoProfile','-NonInteractive','-ExecutionPolicy','Bypass','-EncodedCommand','"
            + core::encode_powershell_command(inner) + "'; exit $p.ExitCode } catch { exit 126 }");
    const auto quoted = [](const fs::path& p) {
        return core::powershell_quote(p.string());
    };
    const std::string base = files[0].string().substr(0, files[0].string().size() - 6);
    EXPECT_NE(quoted(files[0]).find("''quote''"), std::string::npos);
    EXPECT_EQ(inner,
        "$env:QZX_PASS = [System.IO.File]::ReadAllText(" + quoted(files[0]) + "); Remove-Item -LiteralPath "
            + quoted(files[0]) + " -Force; $env:QZX_USER = [System.IO.File]::ReadAllText(" + quoted(files[1])
            + "); Remove-Item -LiteralPath " + quoted(files[1]) + " -Force; try { " + script
            + " } catch { [System.IO.File]::WriteAllText(" + quoted(base + "-err.txt")
            + ", ($_ | Out-String)); exit 1 }");

    m_bench.release("powershell.exe", 1);
    const auto outcome = run.get();
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.error_text, "");
    EXPECT_TRUE(files_of_this_process(m_temp).empty());
}

TEST_F(RunPowershellElevated, ExitCodesAndTheErrorLine)
{
    const std::string long_error = "Access is denied.\r\n    + CategoryInfo : " + std::string(400, 'x');
    struct Case {
        const char* name;
        int exit_code;
        std::optional<std::string> error_file;
        std::string error_text;
    };
    const Case cases[] = {
        {"done", 0, std::nullopt, ""},
        {"window refused", 126, std::nullopt, ""},
        {"script threw: one line, 300 characters",
            1,
            long_error,
            ("Access is denied. + CategoryInfo : " + std::string(400, 'x')).substr(0, 300)},
        {"other failure without a message", 5, std::nullopt, ""},
    };
    int call = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_bench.set_answer("powershell.exe", {"ignored", "", c.exit_code, 0ms, true});
        auto run = std::async(std::launch::async, [&] {
            return core::run_powershell_elevated("Do-It", {{"QZX_PASS", "p"}});
        });
        ++call;
        ASSERT_TRUE(m_bench.wait_for_call("powershell.exe", call));
        if (c.error_file) {
            // What the elevated script's catch block would leave.
            const std::string inner = inner_script_of(*m_bench.calls("powershell.exe").back().script);
            const auto start = inner.rfind("WriteAllText('") + 14;
            std::string path = inner.substr(start, inner.find("', ($_", start) - start);
            for (auto at = path.find("''"); at != std::string::npos; at = path.find("''", at + 1))
                path.erase(at, 1);
            std::ofstream(path, std::ios::binary) << *c.error_file;
        }
        m_bench.release("powershell.exe", call);
        const auto outcome = run.get();
        EXPECT_EQ(outcome.exit_code, c.exit_code);
        EXPECT_EQ(outcome.error_text, c.error_text);
        EXPECT_TRUE(files_of_this_process(m_temp).empty());
    }
}

TEST_F(RunPowershellElevated, UnwritableValueFileStartsNothing)
{
    ScopedEnv missing("TMPDIR", (m_temp / "does-not-exist").string());
    const auto outcome = core::run_powershell_elevated("Do-It", {{"QZX_PASS", "p"}});
    EXPECT_FALSE(outcome.exit_code.has_value());
    EXPECT_TRUE(m_bench.calls("powershell.exe").empty());
}

TEST_F(RunPowershellElevated, MissingPowershellGivesNoExitCodeAndLeavesNoFiles)
{
    ScopedEnv path("PATH", m_temp.string());
    const auto outcome = core::run_powershell_elevated("Do-It", {{"QZX_PASS", "p"}});
    EXPECT_FALSE(outcome.exit_code.has_value());
    EXPECT_TRUE(files_of_this_process(m_temp).empty());
}

TEST(ElevationAvailable, WithoutPkexecGivesTheSentenceNeverYes)
{
    const auto empty = fs::temp_directory_path() / ("zorvik-empty-path-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    ScopedEnv path("PATH", empty.string());
    const auto check = core::elevation_available();
    fs::remove(empty);
    EXPECT_FALSE(check.confirmed.has_value());
    EXPECT_EQ(check.error,
        "This computer has no password window (pkexec), so the computer administrator cannot be checked. "
        "Use the recovery code instead.");
}

// The real pkexec, asked as root inside a mount namespace that has its own system bus and polkit authority.
TEST(ElevationAvailable, RootIsConfirmedByTheRealPkexec)
{
    if (std::getenv("ZORVIK_POLKIT_INSIDE")) {
        const auto check = core::elevation_available();
        EXPECT_EQ(check.confirmed, std::optional<bool>(true));
        EXPECT_EQ(check.error, "");
        return;
    }
    if (::geteuid() != 0 || !fs::exists("/usr/bin/pkexec") || !fs::exists("/usr/bin/unshare")
        || !fs::exists("/usr/bin/dbus-daemon"))
        GTEST_SKIP() << "needs root, unshare, dbus-daemon and pkexec (polkit) to ask the real password window";
    char self[4096] = {};
    const auto length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    const auto run = test::run_program(ZORVIK_BENCH_DIR "/polkit/run-with-polkit.sh",
        {self, "--gtest_filter=ElevationAvailable.RootIsConfirmedByTheRealPkexec"},
        QProcessEnvironment::systemEnvironment(),
        60000);
    if (run.exit_code == 125)
        GTEST_SKIP() << "no polkit authority could be started here: " << run.err;
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out;
}

} // namespace
