#include "core/install/install.h"

#include "core/checks/firewall.h"
#include "core/common/program_version.h"
#include "core/install/desktop_shortcuts.h"
#include "core/install/install_places.h"
#include "core/system/elevation.h"
#include "core/system/powershell.h"
#include "core/system/program_launch.h"
#include "core/system/system_queries.h"
#include "core/system/work_folder.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace core
{

namespace
{

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 2> everyone_shortcut_folders{
    "[Environment]::GetFolderPath('CommonDesktopDirectory')",
    "(Join-Path ([Environment]::GetFolderPath('CommonPrograms')) 'Zorvik Network Manager')",
};
constexpr std::size_t notes_file_limit = 16 * 1024;

char ascii_lower_char(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_text_ignoring_ascii_case(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower_char(a[i]) != ascii_lower_char(b[i]))
            return false;
    return true;
}

bool ends_with(const std::string& text, std::string_view tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Left-overs of earlier installs: files moved aside while in use, and copies cut off before their rename.
void delete_left_overs(const fs::path& folder)
{
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    if (ec)
        return;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (ends_with(name, ".old") || ends_with(name, ".new")) {
            std::error_code remove_error;
            fs::remove(entry.path(), remove_error);
        }
    }
}

bool exists_at(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The new copy is written beside the old file and put in its place only once it is whole, so a failed or cut-off
// copy never leaves the install without a program.
std::optional<std::string> put_program_in_place(const fs::path& program, const fs::path& target)
{
    const std::string id = std::to_string(own_process_id());
    const fs::path fresh = target.parent_path() / (target.filename().string() + "." + id + ".new");
    std::error_code ec;
    fs::copy_file(program, fresh, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(fresh, ignored);
        return std::string(program_copy_failed);
    }
    if (exists_at(target) && !fs::remove(target, ec)) {
        const fs::path aside = target.parent_path() / (target.filename().string() + "." + id + ".old");
        std::error_code move_error;
        fs::rename(target, aside, move_error);
        if (move_error) {
            std::error_code ignored;
            fs::remove(fresh, ignored);
            return std::string(copy_running);
        }
    }
    fs::rename(fresh, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(fresh, ignored);
        return std::string(program_copy_failed);
    }
    return std::nullopt;
}

std::optional<std::int64_t> requester_id()
{
    const char* value = std::getenv(std::string(requester_id_variable).c_str());
    if (!value || !*value)
        return std::nullopt;
    std::int64_t id = 0;
    for (const char* c = value; *c; ++c) {
        if (*c < '0' || *c > '9' || id > 1'000'000'000'000)
            return std::nullopt;
        id = id * 10 + (*c - '0');
    }
    return id;
}

// The asking process made the notes folder its own; a file that is already there (or a link put there) is never
// written through.
void write_notes_file(const InstallNotes& notes)
{
    const char* value = std::getenv(std::string(notes_file_variable).c_str());
    if (!value || !*value)
        return;
    std::FILE* file = std::fopen(value, "wx");
    if (!file)
        return;
    const std::string text = notes_file_text(notes);
    (void)std::fwrite(text.data(), 1, text.size(), file);
    (void)std::fclose(file);
}

std::string one_line(std::string_view text)
{
    std::string line;
    for (const char c : text)
        line += (c == '\n' || c == '\r') ? ' ' : c;
    return line;
}

} // namespace

std::int64_t own_process_id()
{
#ifdef _WIN32
    return static_cast<std::int64_t>(_getpid());
#else
    return static_cast<std::int64_t>(::getpid());
#endif
}

Result<InstallRecord> install_files(bool everyone, const InstallSource& source)
{
    const auto folder = program_files_folder(everyone);
    if (!folder)
        return {std::nullopt, std::string(no_programs_folder)};
    (void)run_powershell(stop_copies_in_folder_script(*folder, source.spared));

    std::error_code ec;
    fs::create_directories(*folder, ec);
    if (ec || !fs::is_directory(*folder, ec))
        return {std::nullopt, "The folder " + install_path_text(*folder) + " could not be made."};
    delete_left_overs(*folder);

    const fs::path target = *folder / std::string(program_file_name);
    if (!same_text_ignoring_ascii_case(install_path_text(source.program), install_path_text(target)))
        if (const auto failure = put_program_in_place(source.program, target))
            return {std::nullopt, *failure};

    const auto shortcuts = make_shortcuts(install_path_text(target),
        true,
        everyone ? std::span<const std::string_view>(everyone_shortcut_folders)
                 : std::span<const std::string_view>(user_shortcut_folders));
    if (!shortcuts.ok())
        return {std::nullopt, "The program is copied, but " + shortcuts.error};

    InstallRecord record{*folder, source.program, target, {}};
    record.notes.entry = write_uninstall_entry(everyone, target, *folder, program_version);
    record.notes.firewall =
        everyone ? elevated_shell(FirewallKind::WindowsFirewall) : std::optional(std::string(per_user_firewall_note));
    return {std::move(record), {}};
}

int elevated_install_code(const Result<InstallRecord>& outcome)
{
    if (!outcome.ok())
        return static_cast<int>(outcome.error.find("is running") != std::string::npos ? ElevatedInstallCode::CopyRunning
                                                                                      : ElevatedInstallCode::Failed);
    return static_cast<int>(
        outcome.value->notes.empty() ? ElevatedInstallCode::Done : ElevatedInstallCode::DoneWithNotes);
}

int install_elevated_for_everyone()
{
    const auto program = running_program_path();
    if (!program)
        return static_cast<int>(ElevatedInstallCode::Failed);
    InstallSource source{*program, {own_process_id()}};
    if (const auto asking = requester_id())
        source.spared.push_back(*asking);
    const auto outcome = install_files(true, source);
    if (outcome.ok())
        write_notes_file(outcome.value->notes);
    return elevated_install_code(outcome);
}

std::string notes_file_text(const InstallNotes& notes)
{
    return one_line(notes.firewall.value_or("")) + "\n" + one_line(notes.entry.value_or("")) + "\n";
}

InstallNotes notes_from_file_text(std::string_view text)
{
    InstallNotes notes;
    const auto first_end = text.find('\n');
    const std::string_view first = text.substr(0, first_end);
    if (!first.empty())
        notes.firewall = std::string(first);
    if (first_end != std::string_view::npos) {
        std::string_view second = text.substr(first_end + 1);
        second = second.substr(0, second.find('\n'));
        if (!second.empty())
            notes.entry = std::string(second);
    }
    return notes;
}

Result<InstallNotes> everyone_install_outcome(bool ran, int code, const fs::path& folder, const InstallNotes& reported)
{
    if (ran && code == static_cast<int>(ElevatedInstallCode::Done))
        return {InstallNotes{}, {}};
    if (ran && code == static_cast<int>(ElevatedInstallCode::CopyRunning))
        return {std::nullopt, std::string(copy_running)};
    if (ran && code == static_cast<int>(ElevatedInstallCode::DoneWithNotes)) {
        // The elevated copy says which step failed and why; without its notes the firewall is the likely one.
        if (reported.empty())
            return {InstallNotes{std::string(firewall_refused), std::nullopt}, {}};
        return {reported, {}};
    }
    if (ran && code == 126)
        return {std::nullopt, std::string(everyone_refused)};
    return {std::nullopt,
        "The install for everyone did not finish. Nothing needs cleaning up; you can try again, or choose \"Just for "
        "me\". (Folder: "
            + install_path_text(folder) + ")"};
}

std::string install_result_message(bool everyone, const fs::path& folder, const InstallNotes& notes)
{
    std::string text = std::string(display_name) + " is installed in " + install_path_text(folder) + ".\n\n"
        + (everyone ? "It is on every person's Desktop and in the Start menu"
                    : "It is on your Desktop and in the Start menu")
        + ", and it is starting now.";
    if (notes.firewall)
        text += "\n\nLinking computers is not allowed through the Windows firewall yet: " + *notes.firewall
            + " You can allow it later from the Link page.";
    if (notes.entry)
        text += "\n\n" + *notes.entry;
    return text;
}

std::string self_elevated_script(const fs::path& program, std::string_view arguments)
{
    return "$p = Start-Process -FilePath " + powershell_quote(install_path_text(program)) + " -ArgumentList '"
        + std::string(arguments) + "' -Wait -PassThru; exit $p.ExitCode";
}

ElevatedRun run_self_elevated(std::string_view arguments,
    const std::vector<std::pair<std::string, std::string>>& values)
{
    const auto program = running_program_path();
    if (!program)
        return {};
    const ElevatedOutcome outcome = run_powershell_elevated(self_elevated_script(*program, arguments), values);
    if (!outcome.exit_code)
        return {};
    return {true, *outcome.exit_code};
}

void start_detached(const fs::path& program)
{
    (void)launch_program_silently(install_path_text(program), {});
}

void show_result_box(const std::string& text)
{
    (void)run_powershell_with_env(
        "Add-Type -AssemblyName System.Windows.Forms; [System.Windows.Forms.MessageBox]::Show($env:QZX_TEXT, "
        "$env:QZX_TITLE) | Out-Null",
        {{"QZX_TEXT", text}, {"QZX_TITLE", std::string(display_name)}},
        std::chrono::seconds(600));
}

InstallOutcome install_for(bool everyone)
{
    const auto folder = program_files_folder(everyone);
    if (!folder)
        return {true, std::string(no_programs_folder)};
    const fs::path installed = *folder / std::string(program_file_name);
    if (everyone) {
        // The elevated copy leaves its notes in a folder of this run's own; it is gone when this returns.
        const auto work = WorkFolder::make();
        const fs::path notes_file = work ? work->path() / "install-notes.txt" : fs::path();
        std::vector<std::pair<std::string, std::string>> values{
            {std::string(requester_id_variable), std::to_string(own_process_id())}};
        if (work)
            values.emplace_back(std::string(notes_file_variable), install_path_text(notes_file));
        const ElevatedRun run = run_self_elevated("--elevated --install-for-everyone", values);
        const InstallNotes reported =
            work ? notes_from_file_text(read_regular_file_no_follow(notes_file, notes_file_limit)) : InstallNotes{};
        const auto outcome = everyone_install_outcome(run.ran, run.code, *folder, reported);
        if (!outcome.ok())
            return {true, outcome.error};
        start_detached(installed);
        return {false, install_result_message(true, *folder, *outcome.value)};
    }
    const auto program = running_program_path();
    if (!program)
        return {true, "this program's own path could not be found"};
    const auto record = install_files(false, {*program, {own_process_id()}});
    if (!record.ok())
        return {true, record.error};
    start_detached(record.value->installed);
    return {false, install_result_message(false, record.value->folder, record.value->notes)};
}

} // namespace core
