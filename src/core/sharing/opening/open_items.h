#pragma once

#include "core/common/result.h"
#include "core/sharing/opening/open_with.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/share_work_folders.h"
#include "core/sharing/transfers/copy_place.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// A name whose extension starts a program on Windows or on a Linux desktop (.exe, .ps1, ..., .desktop, .sh,
/// .run, .AppImage), in any letter case. Pure.
[[nodiscard]] bool is_program_file(std::string_view name);

/// Removes the entries of the opened-files folder last written more than 600 s ago; failures are ignored.
/// Blocking.
void clean_open_cache_folder();

/// Opens an item in the program the desktop has for its kind; an item of another computer is fetched into a
/// fresh private folder first. Program kinds, and fetched files that carry an execute bit, are refused. None, or
/// a sentence. Blocking while fetching.
[[nodiscard]] std::optional<std::string>
open_share_item(RemoteFileOps& remote, const CopyPlace& place, const std::string& name);

/// The same with a program of the open-with chooser, started on the local file. None, or a sentence.
[[nodiscard]] std::optional<std::string> open_share_item_with(RemoteFileOps& remote,
    const CopyPlace& place,
    const std::string& name,
    const DesktopProgram& program);

/// Opens an "smb://" address or an existing absolute folder in the file manager. None, or a sentence. An address
/// goes to xdg-open and, where that is missing or fails, to "gio open"; this waits for them (at most a few seconds
/// each), so it runs on a worker.
[[nodiscard]] std::optional<std::string> open_location(const std::string& address);

} // namespace core
