#include "core/system/powershell.h"
#include "support/standins.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;

std::vector<std::string> powershell_arguments_for(const std::string& script)
{
    return {"-NoProfile",
        "-NonInteractive",
        "-ExecutionPolicy",
        "Bypass",
        "-EncodedCommand",
        core::encode_powershell_command(script)};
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
} // namespace

TEST(PowershellQuote, DoublesEveryMarkThatEndsASingleQuotedString)
{
    struct Case {
        const char* name;
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"ASCII apostrophe", "O'Brien", "'O''Brien'"},
        {"left single quotation mark", "a\u2018b", "'a\u2018\u2018b'"},
        {"right single quotation mark in a folder name",
            "C:\\Users\\Ren\u00e9e\u2019s PC",
            "'C:\\Users\\Ren\u00e9e\u2019\u2019s PC'"},
        {"low-9 quotation mark", "a\u201ab", "'a\u201a\u201ab'"},
        {"reversed-9 quotation mark", "a\u201bb", "'a\u201b\u201bb'"},
        {"an attempt to end the string and run code",
            "x\u2019; Remove-Item C:\\ -Recurse; \u2018",
            "'x\u2019\u2019; Remove-Item C:\\ -Recurse; \u2018\u2018'"},
        {"double quotation marks are plain text here", "a\u201cb\u201d", "'a\u201cb\u201d'"},
        {"a neighbouring character stays single", "a\u2017\u201cb", "'a\u2017\u201cb'"},
        {"a cut-off sequence at the end", std::string("a\xE2\x80"), std::string("'a\xE2\x80'")},
        {"empty", "", "''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::powershell_quote(c.text), c.quoted);
    }
}
