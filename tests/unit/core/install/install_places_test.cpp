#include "core/install/install_places.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

TEST(InstallPlaces, FoldersFollowTheirVariableAndNothingElse)
{
    struct Case {
        const char* name;
        std::optional<std::string> local_app_data;
        std::optional<std::string> program_files;
        std::optional<std::string> for_me;
        std::optional<std::string> for_everyone;
    };
    const Case cases[] = {
        {"both set",
            "/l/App Data",
            "/p/Programs",
            "/l/App Data/Programs/Zorvik Network Manager",
            "/p/Programs/Zorvik Network Manager"},
        {"empty LOCALAPPDATA finds and makes no install just for me",
            "",
            "/p",
            std::nullopt,
            "/p/Zorvik Network Manager"},
        {"unset ProgramFiles", "/l", std::nullopt, "/l/Programs/Zorvik Network Manager", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedEnv local("LOCALAPPDATA", c.local_app_data);
        test::ScopedEnv programs("ProgramFiles", c.program_files);
        const auto mine = core::program_files_folder(false);
        const auto everyone = core::program_files_folder(true);
        EXPECT_EQ(mine ? std::optional(mine->string()) : std::nullopt, c.for_me);
        EXPECT_EQ(everyone ? std::optional(everyone->string()) : std::nullopt, c.for_everyone);
        const auto exe = core::installed_exe_path(false);
        EXPECT_EQ(exe.has_value(), c.for_me.has_value());
        if (exe) {
            EXPECT_EQ(exe->filename(), "zorvik-network-manager.exe");
        }
    }
}

TEST(InstallPlaces, AKindIsInstalledOnlyWithItsFileAndItsEntry)
{
    struct Case {
        const char* name;
        bool file_for_me;
        bool file_for_everyone;
        int query_exit; // reg.exe query answer for every kind asked
        std::vector<bool> installed;
        std::vector<bool> with_file;
        std::size_t queries;
    };
    const Case cases[] = {
        {"nothing there asks the registry nothing", false, false, 0, {}, {}, 0},
        {"a file without an entry (entry deleted by hand)", true, false, 1, {}, {false}, 1},
        {"both files and entries, just for me first", true, true, 0, {false, true}, {false, true}, 2},
        {"only the install for everyone", false, true, 0, {true}, {true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins standins;
        test::ScopedEnv local("LOCALAPPDATA", (standins.folder() / "local").string());
        test::ScopedEnv programs("ProgramFiles", (standins.folder() / "programs").string());
        // The program files where Windows keeps them, written out here rather than asked of the code under test.
        const fs::path for_me = standins.folder() / "local" / "Programs" / "Zorvik Network Manager";
        const fs::path for_everyone = standins.folder() / "programs" / "Zorvik Network Manager";
        for (const auto& [wanted, place] :
            {std::pair{c.file_for_me, for_me}, std::pair{c.file_for_everyone, for_everyone}}) {
            if (!wanted)
                continue;
            fs::create_directories(place);
            std::ofstream(place / "zorvik-network-manager.exe") << "program";
        }
        standins.set_answer("reg.exe", {"", "", c.query_exit});
        EXPECT_EQ(core::installed_kinds(), c.installed);
        EXPECT_EQ(core::kinds_with_program_file(), c.with_file);
        const auto calls = standins.calls("reg.exe");
        ASSERT_EQ(calls.size(), c.queries);
        for (const auto& call : calls) {
            ASSERT_EQ(call.arguments.size(), 4U);
            EXPECT_EQ(call.arguments[0], "query");
            EXPECT_EQ(call.arguments[2], "/v");
            EXPECT_EQ(call.arguments[3], "DisplayName");
        }
        if (c.queries == 2) {
            EXPECT_EQ(calls[0].arguments[1],
                "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZorvikNetworkManager");
            EXPECT_EQ(calls[1].arguments[1],
                "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZorvikNetworkManager");
        }
    }
}

TEST(InstallPlaces, TheUninstallEntryIsNineValuesInOrderAndAFailedOneIsReported)
{
    struct Case {
        const char* name;
        int failing_call; // 0: none
        bool reported;
    };
    const Case cases[] = {
        {"every value written", 0, false},
        {"the fifth value refused: the rest is still tried, and the caller hears of it", 5, true},
    };
    const fs::path program = "C:/Users/it's me/Programs/Zorvik Network Manager/zorvik-network-manager.exe";
    const fs::path folder = program.parent_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins standins;
        if (c.failing_call)
            standins.set_answer_for_call("reg.exe", c.failing_call, {"", "ERROR: Access is denied.", 1});
        const auto refused = core::write_uninstall_entry(false, program, folder, "1.0.3.52");
        EXPECT_EQ(refused.has_value(), c.reported);
        if (refused) {
            EXPECT_EQ(*refused, core::uninstall_entry_refused);
        }
        const auto calls = standins.calls("reg.exe");
        ASSERT_EQ(calls.size(), 9U);
        const std::vector<std::vector<std::string>> expected_values{
            {"DisplayName", "REG_SZ", "Zorvik Network Manager"},
            {"DisplayVersion", "REG_SZ", "1.0.3.52"},
            {"Publisher", "REG_SZ", "Brindlecot"},
            {"DisplayIcon", "REG_SZ", program.string()},
            {"InstallLocation", "REG_SZ", folder.string()},
            {"UninstallString", "REG_SZ", "\"" + program.string() + "\" --uninstall"},
            {"URLInfoAbout", "REG_SZ", "https://www.zorvik.net"},
            {"NoModify", "REG_DWORD", "1"},
            {"NoRepair", "REG_DWORD", "1"},
        };
        for (std::size_t i = 0; i < calls.size(); ++i) {
            SCOPED_TRACE(expected_values[i][0]);
            const std::vector<std::string> expected{"add",
                "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZorvikNetworkManager",
                "/v",
                expected_values[i][0],
                "/t",
                expected_values[i][1],
                "/d",
                expected_values[i][2],
                "/f"};
            EXPECT_EQ(calls[i].arguments, expected);
        }
    }
}

TEST(InstallPlaces, StopScriptsQuoteTheFolderAndSpareTheirProcesses)
{
    const std::string in_folder = core::stop_copies_in_folder_script("C:/it's/Zorvik Network Manager", {100, 4242});
    EXPECT_NE(in_folder.find("$d = 'C:/it''s/Zorvik Network Manager'"), std::string::npos) << in_folder;
    EXPECT_NE(in_folder.find("Get-Process -Name 'zorvik-network-manager' -ErrorAction SilentlyContinue"),
        std::string::npos);
    EXPECT_NE(in_folder.find("$_.Path.StartsWith($d, 'OrdinalIgnoreCase')"), std::string::npos);
    EXPECT_NE(in_folder.find("$_.Id -ne 100"), std::string::npos) << "the running process";
    EXPECT_NE(in_folder.find("$_.Id -ne 4242"), std::string::npos) << "the process that asked for the elevated copy";
    EXPECT_NE(in_folder.find("Stop-Process -Force -ErrorAction SilentlyContinue; Start-Sleep -Milliseconds 800"),
        std::string::npos);

    const std::string others = core::stop_other_copies_script(31337);
    EXPECT_NE(others.find("Where-Object { $_.Id -ne 31337 }"), std::string::npos) << others;
    EXPECT_EQ(others.find("StartsWith"), std::string::npos) << "every other copy, wherever it runs from";
}

} // namespace
