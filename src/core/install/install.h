#pragma once

#include "core/common/result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// How an install or a removal ended, in one sentence or paragraph for the user.
struct InstallOutcome {
    bool failed = false;
    std::string message;
};

/// What an install leaves besides the program file: why the Link is not allowed through the firewall yet, and why
/// the uninstall entry is missing.
struct InstallNotes {
    std::optional<std::string> firewall;
    std::optional<std::string> entry;

    [[nodiscard]] bool empty() const
    {
        return !firewall && !entry;
    }
};

/// What install_files did.
struct InstallRecord {
    std::filesystem::path folder;
    std::filesystem::path program;
    std::filesystem::path installed;
    InstallNotes notes;
};

/// Exit codes of the elevated install for everyone.
enum class ElevatedInstallCode : int {
    Done = 0,
    CopyRunning = 2,
    DoneWithNotes = 3,
    Failed = 4,
};

/// The environment of the elevated copy: the id of the process that asked for it (spared by its stop step) and
/// the file it leaves its notes in.
inline constexpr std::string_view requester_id_variable = "QZX_REQUESTER_PID";
inline constexpr std::string_view notes_file_variable = "QZX_NOTE_FILE";

inline constexpr std::string_view no_programs_folder = "Windows did not say where programs go.";
inline constexpr std::string_view copy_running =
    "The installed copy is running. Close Zorvik Network Manager (right-click its icon by the clock and choose "
    "Quit), then run the install again.";
inline constexpr std::string_view program_copy_failed =
    "The program could not be copied. Check that the disk has room, then try again.";
inline constexpr std::string_view firewall_refused = "The permission window for the firewall was closed or refused.";
inline constexpr std::string_view everyone_refused =
    "The permission window was closed or refused, so nothing was installed for everyone.";
/// An install just for me leaves the firewall alone, so it never asks for permission.
inline constexpr std::string_view per_user_firewall_note = "an install just for you does not change the firewall.";

/// What install_files needs to know of the running program.
struct InstallSource {
    std::filesystem::path program;
    /// Processes the stop step leaves running: this one, and the one that asked for an elevated install.
    std::vector<std::int64_t> spared;
};

/// This process's id.
[[nodiscard]] std::int64_t own_process_id();

/// Copies the program into the kind's folder (through a temporary name, so the old file stays whole until the
/// new one is), makes the shortcuts, writes the uninstall entry and, for everyone, opens the Link's firewall port.
/// Blocking.
[[nodiscard]] Result<InstallRecord> install_files(bool everyone, const InstallSource& source);

/// The install behind the install window and "--install-for-me" / "--install-for-everyone"; for everyone through
/// an elevated copy. Starts the installed copy after a success. Blocking.
[[nodiscard]] InstallOutcome install_for(bool everyone);

/// The elevated half of the install for everyone: its exit code; the notes go to the file the asking process
/// named. Blocking.
[[nodiscard]] int install_elevated_for_everyone();

/// The exit code for an outcome of install_files. Pure.
[[nodiscard]] int elevated_install_code(const Result<InstallRecord>& outcome);

/// The notes file's text, and back. Pure.
[[nodiscard]] std::string notes_file_text(const InstallNotes& notes);
[[nodiscard]] InstallNotes notes_from_file_text(std::string_view text);

/// The outcome of the elevated install: failed, or the notes it left. Pure.
[[nodiscard]] Result<InstallNotes>
everyone_install_outcome(bool ran, int code, const std::filesystem::path& folder, const InstallNotes& reported);

/// The success text of an install, with a paragraph per note. Pure.
[[nodiscard]] std::string
install_result_message(bool everyone, const std::filesystem::path& folder, const InstallNotes& notes);

/// What run_self_elevated reports: whether the elevated copy ran, and its exit code.
struct ElevatedRun {
    bool ran = false;
    int code = 0;
};

/// Starts the running program again with administrator rights and `arguments`, with `values` in its environment,
/// and waits: whether it ran, and its exit code (126 for a refused permission window). Blocking.
[[nodiscard]] ElevatedRun run_self_elevated(std::string_view arguments,
    const std::vector<std::pair<std::string, std::string>>& values);

/// The script run_self_elevated runs. Pure.
[[nodiscard]] std::string self_elevated_script(const std::filesystem::path& program, std::string_view arguments);

/// Starts the installed copy on its own, without waiting.
void start_detached(const std::filesystem::path& program);

/// Shows a text in a message box (through PowerShell) and waits until it is closed.
void show_result_box(const std::string& text);

} // namespace core
