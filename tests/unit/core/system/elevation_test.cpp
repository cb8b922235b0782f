#include "core/system/elevation.h"
#include "core/system/powershell.h"
#include "support/bench_skip.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <QProcessEnvironment>

#include <algorithm>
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
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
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
    // Both sit in one fresh folder of this run, which only this user may enter.
    const fs::path work = files[0].parent_path();
    EXPECT_EQ(files[1].parent_path(), work);
    EXPECT_EQ(work.parent_path(), m_temp);
    EXPECT_EQ(work.filename().string().rfind("zorvik-", 0), 0u);
    EXPECT_EQ(fs::status(work).permissions() & fs::perms::all, fs::perms::owner_all);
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
    EXPECT_FALSE(fs::exists(work));
}

TEST_F(RunPowershellElevated, ErrorFileReplacedByALinkIsNotFollowed)
{
    const fs::path secret = m_temp / "secret.txt";
    std::ofstream(secret, std::ios::binary) << "the contents of another file";
    m_bench.set_answer("powershell.exe", {"", "", 1, 0ms, true});
    auto run = std::async(std::launch::async, [&] {
        return core::run_powershell_elevated("Do-It", {});
    });
    ASSERT_TRUE(m_bench.wait_for_call("powershell.exe", 1));
    const std::string inner = inner_script_of(*m_bench.calls("powershell.exe").back().script);
    const auto start = inner.rfind("WriteAllText('") + 14;
    std::string path = inner.substr(start, inner.find("', ($_", start) - start);
    for (auto at = path.find("''"); at != std::string::npos; at = path.find("''", at + 1))
        path.erase(at, 1);
    ASSERT_EQ(::symlink(secret.c_str(), path.c_str()), 0);
    m_bench.release("powershell.exe", 1);
    const auto outcome = run.get();
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.error_text, "");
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
        SKIP_OR_FAIL_BENCH() << "needs root, unshare, dbus-daemon and pkexec (polkit) to ask the real password window";
    char self[4096] = {};
    const auto length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    const auto run = test::run_program(ZORVIK_BENCH_DIR "/polkit/run-with-polkit.sh",
        {self, "--gtest_filter=ElevationAvailable.RootIsConfirmedByTheRealPkexec"},
        QProcessEnvironment::systemEnvironment(),
        60000);
    if (run.exit_code == 125)
        SKIP_OR_FAIL_BENCH() << "no polkit authority could be started here: " << run.err;
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out;
}

} // namespace
