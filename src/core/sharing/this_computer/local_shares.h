#pragma once

#include "core/common/result.h"
#include "core/sharing/share_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// The sentence of a refused permission window.
inline constexpr std::string_view permission_refused_text =
    "Windows did not get your permission, or its window was closed. Nothing was changed.";

/// Trimmed, 1 to 60 characters, no leading ".", only letters and digits of any script, spaces, "-", "." and "_".
/// Pure.
[[nodiscard]] bool is_valid_share_name(std::string_view name);

/// None when a new share may take the name, else the sentence: the name is valid and does not begin with "-", which
/// the programs that make shares would read as an option. Pure.
[[nodiscard]] std::optional<std::string> new_share_name_refusal(std::string_view name);

/// A Windows folder location ("C:\..."): none when it may be shared, else the sentence. Reads SystemRoot and
/// whether the folder exists.
[[nodiscard]] std::optional<std::string> check_share_folder_path(std::string_view folder);

/// A Linux folder location: the same checks in spirit (whole path, printable, not the system's or the home
/// folder itself, exists), made on the location as typed and again on the folder as the system sees it (absolute,
/// every link followed). That resolved folder, or the sentence. `home` is the user's home folder. Reads the file
/// system.
[[nodiscard]] Result<std::string> checked_linux_share_folder(std::string_view folder, std::string_view home);

/// The success notes that follow the message naming the share as shared: the warning when the share is not listed
/// yet, then who may open it. Pure.
[[nodiscard]] std::vector<std::string>
share_notes(bool listed, bool everyone, const std::string& account, bool on_windows_system);

/// The folders shared from this computer. Blocking.
[[nodiscard]] std::vector<LocalShare> list_shared_folders();

/// Checks the name, the folder and the user name, then shares: the notes, or a sentence. Blocking (may wait for
/// the permission window on Windows).
[[nodiscard]] Result<std::vector<std::string>> share_folder_checked(const std::string& name,
    const std::string& folder,
    bool can_change,
    bool everyone,
    const std::string& user_name);

/// The Linux branch of sharing a checked folder: a user share, refused when the name is taken. Blocking.
[[nodiscard]] Result<std::vector<std::string>>
linux_share_folder(const std::string& name, const std::string& folder, bool can_change, bool everyone);

/// The Linux branch of stopping: only user shares are stopped. Blocking.
[[nodiscard]] std::optional<std::string> linux_stop_sharing_folder(const std::string& name);

/// Stops a share the program may stop: none or the sentence. Blocking.
[[nodiscard]] std::optional<std::string> stop_sharing_folder(const std::string& name);

/// Switches file sharing on ("Set up sharing"): none or the sentence. On Linux the outcome is judged by the sharing
/// facts read after the script (user shares readable, the Samba server running), so a server this program cannot
/// start (no systemd) is said in plain words, never taken for done. Blocking (permission window).
[[nodiscard]] std::optional<std::string> ensure_file_server_running();

/// The folder dialog: the chosen folder (empty when cancelled), or the sentence. Blocking.
[[nodiscard]] Result<std::string> choose_folder_dialog();

/// "%XX" becomes that byte, any other "%" stays; invalid UTF-8 replaced. Pure.
[[nodiscard]] std::string percent_decode(std::string_view text);

/// An smb address as a Windows network path; none when it cannot be one. Pure.
[[nodiscard]] std::optional<std::string> smb_url_to_unc(std::string_view text);

/// The sentence of an elevated run's exit code (0 gives none). Pure.
[[nodiscard]] std::optional<std::string> elevated_outcome_text(std::optional<int> exit_code, std::string_view failure);

} // namespace core
