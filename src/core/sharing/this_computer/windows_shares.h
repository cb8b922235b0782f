#pragma once

#include "core/common/result.h"
#include "core/sharing/share_records.h"
#include "core/sharing/this_computer/sharing_facts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// The sharing-state script, run plainly.
[[nodiscard]] const std::string& windows_sharing_state_script();
/// The shared-folder list script, run plainly.
[[nodiscard]] const std::string& windows_share_list_script();

/// The script that shares a folder (every value quoted). Pure.
[[nodiscard]] std::string windows_share_script(const std::string& name,
    const std::string& folder,
    bool can_change,
    bool everyone,
    const std::string& account);

/// The sharing-state script's answer as facts: answered, the Server service running or not there, the firewall's
/// sharing rules, a Public network. A field that is missing or not a JSON boolean reads as false; the rest of the
/// facts stay as a new record has them. Pure.
[[nodiscard]] SharingFacts windows_sharing_state_of(std::string_view answer);
/// The Windows branch: the sharing-state script's facts (not answered when the script gives nothing). Blocking.
[[nodiscard]] SharingFacts windows_sharing_state();
/// The Windows branch: the shared folders (empty when the script gives nothing). Blocking.
[[nodiscard]] std::vector<LocalShare> windows_shared_folders();
/// The Windows branch of sharing a checked folder for `user` (trimmed, not empty). Blocking (permission window).
[[nodiscard]] Result<std::vector<std::string>> windows_share_folder(const std::string& name,
    const std::string& folder,
    bool can_change,
    bool everyone,
    const std::string& user);
/// The Windows branch of stopping a checked share name. Blocking.
[[nodiscard]] std::optional<std::string> windows_stop_sharing_folder(const std::string& name);
/// The Windows branch of "Set up sharing". Blocking.
[[nodiscard]] std::optional<std::string> windows_ensure_file_server_running();
/// The folder dialog through PowerShell. Blocking.
[[nodiscard]] Result<std::string> windows_choose_folder_dialog();

} // namespace core
