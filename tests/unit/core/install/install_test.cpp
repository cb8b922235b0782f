#include "core/install/install.h"
#include "core/install/install_places.h"
#include "core/system/system_queries.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

std::string read_install_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> names_in(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The inner script of an elevated run: the outer one starts PowerShell with it as -EncodedCommand.
std::optional<std::string> inner_script(const std::string& outer)
{
    const std::string marker = "'-EncodedCommand','";
    const auto start = outer.find(marker);
    if (start == std::string::npos)
        return std::nullopt;
    const auto end = outer.find('\'', start + marker.size());
    return test::decode_powershell_command(outer.substr(start + marker.size(), end - start - marker.size()));
}

TEST(InstallFiles, JustForMeCopiesThroughATemporaryNameAndKeepsTheOldFileOnFailure)
{
    struct Case {
        const char* name;
        bool source_exists;
        bool old_program;
        bool shortcuts_refused;
        bool programs_is_a_file;
        std::string error; // empty: installed; "{folder}" stands for the install folder
        std::string installed_text;
    };
    const Case cases[] = {
        {"a fresh install", true, false, false, false, "", "new program"},
        {"an update replaces the old file", true, true, false, false, "", "new program"},
        {"a copy that fails leaves the old program whole",
            false,
            true,
            false,
            false,
            "The program could not be copied. Check that the disk has room, then try again.",
            "old program"},
        {"refused shortcuts after the copy",
            true,
            false,
            true,
            false,
            "The program is copied, but Windows would not make the shortcuts.",
            "new program"},
        {"a file in the way of the folder", true, false, false, true, "The folder {folder} could not be made.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins standins;
        standins.set_answer("powershell.exe", {"4\n", "", 0});
        if (c.shortcuts_refused)
            standins.set_answer_for_call("powershell.exe", 2, {"", "Exception", 1});
        const fs::path local = standins.folder() / "local";
        test::ScopedEnv local_app_data("LOCALAPPDATA", local.string());
        const fs::path folder = local / "Programs" / "Zorvik Network Manager";
        const fs::path target = folder / "zorvik-network-manager.exe";
        if (c.programs_is_a_file)
            write_file(local / "Programs", "in the way");
        if (c.old_program) {
            write_file(target, "old program");
            write_file(folder / "zorvik-network-manager.exe.99.old", "moved aside earlier");
            write_file(folder / "zorvik-network-manager.exe.98.new", "cut off earlier");
        }
        const fs::path source = standins.folder() / "download" / "zorvik-network-manager.exe";
        if (c.source_exists)
            write_file(source, "new program");

        const auto record = core::install_files(false, {source, {core::own_process_id()}});

        std::string error = c.error;
        if (const auto at = error.find("{folder}"); at != std::string::npos)
            error.replace(at, 8, folder.string());
        EXPECT_EQ(record.ok(), error.empty());
        EXPECT_EQ(record.error, error);
        if (!c.programs_is_a_file) {
            EXPECT_EQ(read_install_file(target), c.installed_text);
            EXPECT_EQ(names_in(folder), std::vector<std::string>{"zorvik-network-manager.exe"})
                << "left-overs of earlier installs go, and no half copy stays";
        }
        const auto scripts = standins.calls("powershell.exe");
        ASSERT_FALSE(scripts.empty());
        ASSERT_TRUE(scripts[0].script);
        EXPECT_NE(scripts[0].script->find("$_.Id -ne " + std::to_string(core::own_process_id())), std::string::npos)
            << "the stop step spares this process";
        if (!record.ok())
            continue;
        ASSERT_EQ(scripts.size(), 2U) << "an install just for me never asks for the firewall's permission";
        EXPECT_NE(scripts[1].script->find("GetFolderPath('Desktop')"), std::string::npos);
        EXPECT_NE(scripts[1].script->find("$exe='" + target.string() + "'"), std::string::npos);
        EXPECT_EQ(standins.calls("reg.exe").size(), 9U);
        EXPECT_EQ(record.value->installed, target);
        EXPECT_EQ(record.value->notes.firewall, std::string(core::per_user_firewall_note));
        EXPECT_FALSE(record.value->notes.entry);
    }
}

TEST(InstallFiles, RunningFromTheInstalledCopyCopiesNothingButStillRegisters)
{
    test::Standins standins;
    standins.set_answer("powershell.exe", {"4\n", "", 0});
    test::ScopedEnv local_app_data("LOCALAPPDATA", (standins.folder() / "local").string());
    const fs::path target = core::installed_exe_path(false).value();
    write_file(target, "installed program");
    const auto record = core::install_files(false, {target, {core::own_process_id()}});
    ASSERT_TRUE(record.ok()) << record.error;
    EXPECT_EQ(read_install_file(target), "installed program");
    EXPECT_EQ(standins.calls("powershell.exe").size(), 2U);
    EXPECT_EQ(standins.calls("reg.exe").size(), 9U);
}

TEST(InstallOutcome, ElevatedCodesAndTheirSentences)
{
    const fs::path folder = "C:/Program Files/Zorvik Network Manager";
    const std::string did_not_finish =
        "The install for everyone did not finish. Nothing needs cleaning up; you can try again, or choose \"Just for "
        "me\". (Folder: C:/Program Files/Zorvik Network Manager)";
    struct Case {
        const char* name;
        bool ran;
        int code;
        core::InstallNotes reported;
        std::string error;
        std::optional<std::string> firewall_note;
        std::optional<std::string> entry_note;
    };
    const Case cases[] = {
        {"done", true, 0, {}, "", std::nullopt, std::nullopt},
        {"the installed copy runs", true, 2, {}, std::string(core::copy_running), std::nullopt, std::nullopt},
        {"code 3 with the elevated copy's own reason",
            true,
            3,
            {"Windows did not accept the change. Access is denied.", std::nullopt},
            "",
            "Windows did not accept the change. Access is denied.",
            std::nullopt},
        {"code 3 for a missing entry only", true, 3, {std::nullopt, "no entry"}, "", std::nullopt, "no entry"},
        {"code 3 without notes falls back to the permission sentence",
            true,
            3,
            {},
            "",
            std::string(core::firewall_refused),
            std::nullopt},
        {"refused permission window", true, 126, {}, std::string(core::everyone_refused), std::nullopt, std::nullopt},
        {"any other failure", true, 4, {}, did_not_finish, std::nullopt, std::nullopt},
        {"the elevated runner did not run", false, 0, {}, did_not_finish, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = core::everyone_install_outcome(c.ran, c.code, folder, c.reported);
        EXPECT_EQ(outcome.error, c.error);
        ASSERT_EQ(outcome.ok(), c.error.empty());
        if (outcome.ok()) {
            EXPECT_EQ(outcome.value->firewall, c.firewall_note);
            EXPECT_EQ(outcome.value->entry, c.entry_note);
        }
        // What the elevated copy writes is what this side reads back.
        EXPECT_EQ(core::notes_from_file_text(core::notes_file_text(c.reported)).firewall, c.reported.firewall);
    }

    EXPECT_EQ(core::elevated_install_code({std::nullopt, std::string(core::copy_running)}), 2);
    EXPECT_EQ(core::elevated_install_code({std::nullopt, std::string(core::program_copy_failed)}), 4);
    EXPECT_EQ(core::elevated_install_code({core::InstallRecord{}, {}}), 0);
    EXPECT_EQ(core::elevated_install_code({core::InstallRecord{{}, {}, {}, {"refused", std::nullopt}}, {}}), 3);
}

TEST(InstallOutcome, SuccessTextHasAParagraphPerNote)
{
    struct Case {
        const char* name;
        bool everyone;
        core::InstallNotes notes;
        const char* text;
    };
    const Case cases[] = {
        {"just for me",
            false,
            {std::string(core::per_user_firewall_note), std::nullopt},
            "Zorvik Network Manager is installed in /l/Zorvik Network Manager.\n\nIt is on your Desktop and in the "
            "Start menu, and it is starting now.\n\nLinking computers is not allowed through the Windows firewall "
            "yet: an install just for you does not change the firewall. You can allow it later from the Link page."},
        {"everyone, nothing left over",
            true,
            {},
            "Zorvik Network Manager is installed in /l/Zorvik Network Manager.\n\nIt is on every person's Desktop "
            "and in the Start menu, and it is starting now."},
        {"everyone without its entry",
            true,
            {std::nullopt, std::string(core::uninstall_entry_refused)},
            "Zorvik Network Manager is installed in /l/Zorvik Network Manager.\n\nIt is on every person's Desktop "
            "and in the Start menu, and it is starting now.\n\nWindows would not take the entry for Settings > "
            "Apps, so remove the program later with its --uninstall command."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::install_result_message(c.everyone, "/l/Zorvik Network Manager", c.notes), c.text);
    }
}

TEST(InstallForEveryone, TheElevatedCopyIsAskedForWithWhoAskedAndWhereToLeaveNotes)
{
    struct Case {
        const char* name;
        int code;
        bool failed;
        std::string message_start;
    };
    const Case cases[] = {
        {"refused permission window", 126, true, std::string(core::everyone_refused)},
        {"installed", 0, false, "Zorvik Network Manager is installed in "},
        {"installed, firewall failed, no notes came back", 3, false, "Zorvik Network Manager is installed in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins standins;
        standins.set_answer("powershell.exe", {"", "", c.code});
        test::ScopedEnv programs("ProgramFiles", (standins.folder() / "programs").string());
        const core::InstallOutcome outcome = core::install_for(true);
        EXPECT_EQ(outcome.failed, c.failed);
        EXPECT_EQ(outcome.message.rfind(c.message_start, 0), 0U) << outcome.message;
        if (c.code == 3) {
            EXPECT_NE(outcome.message.find(core::firewall_refused), std::string::npos);
        }

        const auto calls = standins.calls("powershell.exe");
        ASSERT_EQ(calls.size(), 1U);
        ASSERT_TRUE(calls[0].script);
        EXPECT_NE(calls[0].script->find("-Verb RunAs"), std::string::npos);
        const auto inner = inner_script(*calls[0].script);
        ASSERT_TRUE(inner) << *calls[0].script;
        const std::string program = core::running_program_path().value().string();
        EXPECT_NE(inner->find("$p = Start-Process -FilePath '" + program
                      + "' -ArgumentList '--elevated --install-for-everyone' -Wait -PassThru; exit $p.ExitCode"),
            std::string::npos)
            << *inner;
        EXPECT_NE(inner->find("$env:QZX_REQUESTER_PID = [System.IO.File]::ReadAllText("), std::string::npos);
        EXPECT_NE(inner->find("$env:QZX_NOTE_FILE = [System.IO.File]::ReadAllText("), std::string::npos);
    }
}

TEST(InstallForEveryone, TheElevatedCopyLeavesItsReasonAndSparesWhoAsked)
{
    struct Case {
        const char* name;
        int firewall_exit;
        bool planted_note_file;
        int code;
        bool reason_written;
    };
    const Case cases[] = {
        {"firewall refused: code 3 and the reason in the notes", 1, false, 3, true},
        {"all done: code 0", 0, false, 0, false},
        {"a file already at the notes path is never written through", 1, true, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins standins;
        standins.set_answer("powershell.exe", {"4\n", "", 0});
        standins.set_answer_for_call("powershell.exe", 3, {"", "", c.firewall_exit});
        const fs::path programs = standins.folder() / "programs";
        const fs::path notes = standins.folder() / "notes" / "install-notes.txt";
        fs::create_directories(notes.parent_path());
        if (c.planted_note_file)
            write_file(notes, "planted");
        test::ScopedEnv program_files("ProgramFiles", programs.string());
        test::ScopedEnv asking("QZX_REQUESTER_PID", "4242");
        test::ScopedEnv notes_file("QZX_NOTE_FILE", notes.string());

        EXPECT_EQ(core::install_elevated_for_everyone(), c.code);
        const fs::path installed = programs / "Zorvik Network Manager" / "zorvik-network-manager.exe";
        EXPECT_EQ(fs::file_size(installed), fs::file_size(core::running_program_path().value()));
        const auto calls = standins.calls("powershell.exe");
        ASSERT_EQ(calls.size(), 3U) << "stop, shortcuts, firewall";
        EXPECT_NE(calls[0].script->find("$_.Id -ne 4242"), std::string::npos) << "the asking process is spared";
        EXPECT_NE(calls[1].script->find("CommonDesktopDirectory"), std::string::npos);
        const std::string written = read_install_file(notes);
        if (c.planted_note_file) {
            EXPECT_EQ(written, "planted");
        } else if (c.reason_written) {
            EXPECT_EQ(
                core::notes_from_file_text(written).firewall.value_or("").rfind("Windows did not accept the change.",
                    0),
                0U)
                << written;
        } else {
            EXPECT_TRUE(written.empty() || core::notes_from_file_text(written).empty());
        }
    }
}

} // namespace
