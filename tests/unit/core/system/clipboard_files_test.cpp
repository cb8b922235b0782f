#include "core/system/clipboard_files.h"
#include "support/standins.h"

#include <gtest/gtest.h>

namespace
{

test::StandinAnswer clipboard_said(std::string out, int exit_code = 0)
{
    test::StandinAnswer answer;
    answer.out = std::move(out);
    answer.exit_code = exit_code;
    return answer;
}

TEST(ClipboardRead, ParsesTheScriptsJson)
{
    struct Case {
        const char* name;
        std::string output;
        core::ClipboardFiles expected;
    };
    const Case cases[] = {
        {"copied list with a byte-order mark",
            "\xEF\xBB\xBF{\"files\":[\"C:\\\\a.txt\",\"\\\\\\\\pc\\\\s\\\\b\"],\"cut\":false}",
            {{"C:\\a.txt", "\\\\pc\\s\\b"}, false}},
        {"single string and cut", R"({"files":"D:\\x","cut":true})", {{"D:\\x"}, true}},
        {"cut must be a boolean", R"({"files":[],"cut":"true"})", {{}, false}},
        {"relative and odd entries dropped",
            R"({"files":["a.txt",5,"C:","C:\\ok","\\\\"],"cut":true})",
            {{"C:\\ok", "\\\\"}, true}},
        {"text only", R"({"files":[],"cut":false})", {{}, false}},
        {"not JSON", "Exception calling GetDataObject", {{}, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::parse_clipboard_files(c.output), c.expected);
    }
}

TEST(ClipboardRead, KeepsTheFirst500UsablePaths)
{
    std::string json = R"({"files":["relative")";
    for (int i = 0; i < 600; ++i)
        json += ",\"C:\\\\f" + std::to_string(i) + "\"";
    json += "]}";
    const auto read = core::parse_clipboard_files(json);
    ASSERT_EQ(read.files.size(), 500u);
    EXPECT_EQ(read.files.front(), "C:\\f0");
    EXPECT_EQ(read.files.back(), "C:\\f499");
    // The usable paths past the limit are kept apart, so a longer list is told from the first 500 of it.
    ASSERT_EQ(read.past_limit.size(), 100u);
    EXPECT_EQ(read.past_limit.front(), "C:\\f500");
}

TEST(ClipboardWrite, PathsAndCutTravelInTheEnvironment)
{
    test::Standins bench;
    EXPECT_FALSE(core::clipboard_write_files({"C:\\Users\\Ann\\My File.txt", "D:\\caf\xC3\xA9"}, true));
    auto calls = bench.calls("powershell.exe");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].qzx_env["QZX_PATHS"], "C:\\Users\\Ann\\My File.txt\nD:\\caf\xC3\xA9");
    EXPECT_EQ(calls[0].qzx_env["QZX_CUT"], "1");
    ASSERT_TRUE(calls[0].script);
    EXPECT_NE(calls[0].script->find("SetFileDropList"), std::string::npos);

    EXPECT_FALSE(core::clipboard_write_files({}, false));
    EXPECT_EQ(bench.calls("powershell.exe")[1].qzx_env["QZX_CUT"], "0");

    bench.set_answer("powershell.exe", clipboard_said("", 1));
    EXPECT_EQ(core::clipboard_write_files({"C:\\a"}, false),
        std::optional<std::string>("The Windows clipboard could not be written."));
    EXPECT_EQ(core::clipboard_read_files(), core::ClipboardFiles{});
}

} // namespace
