#pragma once

#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/paste_names.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// A fresh hidden name an upload travels under until it arrived whole: ".zorvik-", a short tag of this computer,
/// "-", this program's process id, "-", 16 random hex digits and ".part". Thread-safe.
[[nodiscard]] std::string upload_part_name();

/// The process id in a name made by `upload_part_name` on this computer; none for any other name, and for one
/// made on another computer. Pure apart from this computer's tag.
[[nodiscard]] std::optional<long> own_upload_part_process(std::string_view name);

/// Removes from `folder` the upload parts, files and new folders with all in them, that runs of this program on
/// this computer left when they were stopped half-way (killed, or the computer switched off): those whose process
/// is gone. Parts of a run still going, and of other computers, stay. `entries` is the folder's listing. Blocking.
void remove_stale_upload_parts(RemoteFileOps& remote, const RemoteFolder& folder, const std::vector<CopyItem>& entries);

} // namespace core
