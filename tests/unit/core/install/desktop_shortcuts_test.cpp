#include "core/install/desktop_shortcuts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

TEST(ShortcutScript, QuotesThePathAndMakesBothKindsPerFolder)
{
    const std::vector<std::string_view> folders{"$HOME", "(Join-Path 'C:\\x' 'Zorvik Network Manager')"};
    const std::string script = core::shortcut_script("C:\\Users\\o'brien\\zorvik-network-manager.exe", false, folders);
    const std::string expected =
        "$ErrorActionPreference='Stop'; $sh=New-Object -ComObject WScript.Shell; $n=0; "
        "$exe='C:\\Users\\o''brien\\zorvik-network-manager.exe'\n"
        "$dir=$HOME\n"
        "New-Item -ItemType Directory -Force -Path $dir | Out-Null\n"
        "$p=Join-Path $dir 'Zorvik Network Manager.lnk'; if($false -or -not (Test-Path -LiteralPath $p)){ "
        "$l=$sh.CreateShortcut($p); $l.TargetPath=$exe; $l.Arguments=''; $l.WorkingDirectory=Split-Path $exe; "
        "$l.IconLocation=\"$exe,0\"; $l.Save(); $n++ }\n"
        "$p=Join-Path $dir 'Zorvik Shares.lnk'; if($false -or -not (Test-Path -LiteralPath $p)){ "
        "$l=$sh.CreateShortcut($p); $l.TargetPath=$exe; $l.Arguments='--shares'; $l.WorkingDirectory=Split-Path "
        "$exe; $l.IconLocation=\"$exe,1\"; $l.Save(); $n++ }\n"
        "$dir=(Join-Path 'C:\\x' 'Zorvik Network Manager')\n"
        "New-Item -ItemType Directory -Force -Path $dir | Out-Null\n"
        "$p=Join-Path $dir 'Zorvik Network Manager.lnk'; if($false -or -not (Test-Path -LiteralPath $p)){ "
        "$l=$sh.CreateShortcut($p); $l.TargetPath=$exe; $l.Arguments=''; $l.WorkingDirectory=Split-Path $exe; "
        "$l.IconLocation=\"$exe,0\"; $l.Save(); $n++ }\n"
        "$p=Join-Path $dir 'Zorvik Shares.lnk'; if($false -or -not (Test-Path -LiteralPath $p)){ "
        "$l=$sh.CreateShortcut($p); $l.TargetPath=$exe; $l.Arguments='--shares'; $l.WorkingDirectory=Split-Path "
        "$exe; $l.IconLocation=\"$exe,1\"; $l.Save(); $n++ }\n"
        "Write-Output $n";
    EXPECT_EQ(script, expected);
    const std::string replacing = core::shortcut_script("a", true, folders);
    EXPECT_NE(replacing.find("if($true -or"), std::string::npos);
    EXPECT_EQ(replacing.find("$false"), std::string::npos);
}

TEST(ShortcutScript, CountIsTheLastOutputLine)
{
    struct Case {
        const char* name;
        const char* output;
        std::optional<std::uint32_t> count;
    };
    const Case cases[] = {
        {"other lines before the count", "Directory: C:\\x\nwarning\n2\n", 2U},
        {"no final line break", "4", 4U},
        {"spaces and carriage return", "  3 \r\n", 3U},
        {"plus sign", "+1\n", 1U},
        {"a word", "two\n", std::nullopt},
        {"lone sign", "+\n", std::nullopt},
        {"empty last line", "2\n\n", std::nullopt},
        {"nothing", "", std::nullopt},
        {"negative", "-1", std::nullopt},
        {"past 32 bits", "99999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::shortcut_count_from_output(c.output), c.count);
    }
}

TEST(ShortcutScript, RunningFromFolderComparesTextIgnoringAsciiCase)
{
    struct Case {
        const char* name;
        const char* folder;
        const char* program;
        bool inside;
    };
    const Case cases[] = {
        {"same folder", "/opt/Zorvik Network Manager", "/opt/Zorvik Network Manager/zorvik-network-manager", true},
        {"other letter case",
            "/OPT/zorvik network manager",
            "/opt/Zorvik Network Manager/zorvik-network-manager",
            true},
        {"trailing separator differs",
            "/opt/Zorvik Network Manager/",
            "/opt/Zorvik Network Manager/zorvik-network-manager",
            false},
        {"a sub-folder", "/opt", "/opt/Zorvik Network Manager/zorvik-network-manager", false},
        {"no parent", "/opt", "zorvik-network-manager", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::running_from_folder(c.folder, c.program), c.inside);
    }
}

TEST(ShortcutScript, RestoreSentence)
{
    using enum core::ShortcutKind;
    EXPECT_EQ(core::restore_shortcuts_sentence({4U, {}}, WindowsShortcuts),
        "The shortcuts are back on the desktop and in the Start menu (4 made.)");
    EXPECT_EQ(core::restore_shortcuts_sentence({std::nullopt, std::string(core::shortcuts_refused)}, WindowsShortcuts),
        "Windows would not make the shortcuts.");
    EXPECT_EQ(core::restore_shortcuts_sentence({2U, {}}, DesktopEntries),
        "The icons are back on the desktop and in the applications menu (2 made.)");
}

} // namespace
