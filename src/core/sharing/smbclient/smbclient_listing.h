#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/smbclient/smbclient_command_runner.h"

#include <string>
#include <vector>

namespace core
{

/// The folder's items, this program's own temporary names among them, and its own times, from one "ls" through
/// `runner`.
[[nodiscard]] Result<FolderListing> list_through(SmbclientCommandRunner& runner);

/// The files and folders whose names begin with `start` (a name smbclient can take), from one "ls" of that start
/// through `runner`: none when nothing begins so.
[[nodiscard]] Result<std::vector<FolderItem>> list_starting_with(SmbclientCommandRunner& runner,
    const std::string& start);

/// The longest start that all of `names` share, cut back to a whole character. Pure.
[[nodiscard]] std::string common_start(const std::vector<std::string>& names);

} // namespace core
