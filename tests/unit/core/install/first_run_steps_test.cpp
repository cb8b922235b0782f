#include "core/install/first_run_steps.h"
#include "core/system/system_queries.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

std::string read_step_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool any_call_starts_with(const std::vector<test::StandinCall>& calls, const std::string& word)
{
    for (const auto& call : calls)
        if (!call.arguments.empty() && call.arguments[0] == word)
            return true;
    return false;
}

TEST(FirstRunSteps, EachStepRunsOnceAndABackgroundStartMakesNoShortcuts)
{
    struct Case {
        const char* name;
        bool background;
        bool icons_made;
    };
    const Case cases[] = {
        {"a normal first start makes the shortcuts", false, true},
        {"a start at login makes none", true, false},
    };
    test::ScopedEnv no_everyone_install("ProgramFiles", std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins bench;
        bench.set_answer("powershell.exe", {"4\n", "", 0});
        bench.set_answer("reg.exe", {"", "", 1});
        core::StartAtLoginCache start_at_login;
        const fs::path folder = bench.folder() / "data" / "Zorvik Network Manager";

        core::run_first_run_steps(folder, c.background, start_at_login, {});
        EXPECT_EQ(fs::exists(folder / core::desktop_icons_marker), c.icons_made);
        EXPECT_EQ(bench.calls("powershell.exe").size(), c.icons_made ? 1U : 0U);
        EXPECT_FALSE(fs::exists(folder / core::shared_icons_marker)) << "not an install for everyone";
        ASSERT_TRUE(fs::exists(folder / core::panel_and_tray_marker));
        EXPECT_EQ(read_step_file(folder / core::panel_and_tray_marker), "done\n");
        EXPECT_TRUE(any_call_starts_with(bench.calls("reg.exe"), "add")) << "start at login was off: turned on";

        // A later normal start finds the markers; only shortcuts still never attempted are made.
        const std::size_t reg_calls = bench.calls("reg.exe").size();
        core::run_first_run_steps(folder, false, start_at_login, {});
        EXPECT_EQ(bench.calls("powershell.exe").size(), 1U);
        EXPECT_EQ(bench.calls("reg.exe").size(), reg_calls);
    }
}

TEST(FirstRunSteps, TidyRunsOnlyFromTheInstallForEveryone)
{
    test::Standins bench;
    bench.set_answer("powershell.exe", {"", "", 0});
    const fs::path folder = bench.folder() / "data";
    {
        test::ScopedEnv elsewhere("ProgramFiles", (bench.folder() / "elsewhere").string());
        core::tidy_shared_icons_once(folder);
        EXPECT_FALSE(fs::exists(folder / core::shared_icons_marker)) << "looks again at the next start";
        EXPECT_TRUE(bench.calls("powershell.exe").empty());
    }
}

TEST(FirstRunSteps, TidyScriptRemovesOnlyTheProgramsOwnShortcuts)
{
    const std::string script(core::remove_user_shortcuts_script());
    EXPECT_EQ(script.find('\n'), std::string::npos) << "one line";
    EXPECT_NE(script.find("-like '*\\zorvik-network-manager.exe'"), std::string::npos);
    EXPECT_NE(script.find("'Zorvik Network Manager.lnk','Zorvik Shares.lnk'"), std::string::npos);
    EXPECT_EQ(script.find("Common"), std::string::npos) << "the shortcuts for everyone stay";
}

} // namespace
