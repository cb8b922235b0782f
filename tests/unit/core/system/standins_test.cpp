#include "support/standins.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace
{

struct ToolRun {
    QByteArray out;
    QByteArray err;
    int exit_code = -1;
};

ToolRun
run_tool(const QString& tool, const QStringList& arguments, const QProcessEnvironment& env, const QByteArray& input)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForStarted(10000));
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(20000));
    return {process.readAllStandardOutput(), process.readAllStandardError(), process.exitCode()};
}

TEST(Standins, PowershellRecordsArgumentsValuesScriptAndInput)
{
    test::Standins bench;
    bench.set_answer("powershell.exe", {"out\n", "err\n", 126});
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QZX_TEXT"), QStringLiteral("a = b\nc"));
    env.insert(QStringLiteral("OTHER"), QStringLiteral("not recorded"));
    // "Hi 😀" as UTF-16LE, base64 (computed with Python).
    const ToolRun run = run_tool(QStringLiteral("powershell.exe"),
        {QStringLiteral("-NoProfile"), QStringLiteral("-EncodedCommand"), QStringLiteral("SABpACAAPdgA3g==")},
        env,
        "typed");
    EXPECT_EQ(run.out, "out\n");
    EXPECT_EQ(run.err, "err\n");
    EXPECT_EQ(run.exit_code, 126);

    const auto calls = bench.calls("powershell.exe");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"-NoProfile", "-EncodedCommand", "SABpACAAPdgA3g=="}));
    EXPECT_EQ(calls[0].qzx_env, (std::map<std::string, std::string>{{"QZX_TEXT", "a = b\nc"}}));
    EXPECT_EQ(calls[0].script, std::optional<std::string>("Hi \xF0\x9F\x98\x80"));
    EXPECT_EQ(calls[0].input, std::optional<std::string>("typed"));
    EXPECT_TRUE(calls[0].finished);
}

TEST(Standins, AnswerOfOneCallReplacesTheDefaultForThatCallOnly)
{
    test::Standins bench;
    bench.set_answer("reg.exe", {"default", "", 1});
    bench.set_answer_for_call("reg.exe", 2, {"second", "", 0});
    const auto env = QProcessEnvironment::systemEnvironment();
    std::vector<std::pair<QByteArray, int>> seen;
    for (int i = 0; i < 3; ++i) {
        const ToolRun run = run_tool(QStringLiteral("reg.exe"), {QStringLiteral("query")}, env, {});
        seen.emplace_back(run.out, run.exit_code);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<QByteArray, int>>{{"default", 1}, {"second", 0}, {"default", 1}}));
    EXPECT_EQ(bench.calls("reg.exe").size(), 3u);
    EXPECT_FALSE(bench.calls("reg.exe")[0].input.has_value());
}

TEST(Standins, AddedProgramRecordsLikeTheOthers)
{
    test::Standins bench;
    bench.add_program("paplay");
    const ToolRun run = run_tool(QStringLiteral("paplay"),
        {QStringLiteral("/tmp/x y.wav")},
        QProcessEnvironment::systemEnvironment(),
        {});
    EXPECT_EQ(run.exit_code, 0);
    const auto calls = bench.calls("paplay");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"/tmp/x y.wav"}));
}

TEST(Standins, DecodesWhatPowershellWouldRead)
{
    EXPECT_EQ(test::decode_powershell_command("SABpACAAPdgA3g=="), std::optional<std::string>("Hi \xF0\x9F\x98\x80"));
    EXPECT_EQ(test::decode_powershell_command(""), std::optional<std::string>(""));
    EXPECT_FALSE(test::decode_powershell_command("not base64!").has_value());
}

} // namespace
