#pragma once

#include "core/install/install.h"

#include <filesystem>
#include <string>

namespace core
{

inline constexpr std::string_view everyone_still_installed =
    "The permission window was closed or refused, so the copy for everyone is still installed. Run the removal "
    "again, or remove it from Settings > Apps.";

/// Removes what the installs made, for this user and (through an elevated copy) for everyone, keeping the data
/// folder; the outcome says what was removed and what is left. Blocking.
[[nodiscard]] InstallOutcome uninstall_all();

/// The elevated half of the removal for everyone: 0 done, 4 nothing could be done or the folder removal could not
/// be started. Blocking.
[[nodiscard]] int uninstall_elevated_for_everyone();

/// The script that deletes a kind's two desktop shortcuts and its Start-menu folder. Pure.
[[nodiscard]] std::string shortcut_removal_script(bool everyone);

/// The script that waits (at most 5 minutes) until no program runs from `folder`, then deletes it (20 tries) and
/// logs a folder it could not delete. Pure.
[[nodiscard]] std::string folder_removal_script(const std::filesystem::path& folder);

/// The script that starts the folder removal through the system's process-creation service. Pure.
[[nodiscard]] std::string folder_removal_launcher(const std::filesystem::path& folder);

/// The script that removes the Link's firewall rule. Pure.
[[nodiscard]] std::string firewall_rule_removal_script();

/// Starts the removal of `folder` in a process that outlives this one; false when nothing could be started.
[[nodiscard]] bool remove_folder_later(const std::filesystem::path& folder);

} // namespace core
