#pragma once

#include "core/common/result.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/paste_names.h"

#include <vector>

namespace core
{

/// Removes from `folder` the upload parts, files and new folders with all in them, that runs of this program on
/// this computer left when they were stopped half-way (killed, or the computer switched off): those whose process
/// is gone. Parts of a run still going, and of other computers, stay. `entries` is the folder's listing. Blocking.
void remove_stale_upload_parts(RemoteFileOps& remote, const RemoteFolder& folder, const std::vector<CopyItem>& entries);

/// The entries of `folder` other than this program's temporary names, once the parts that stopped runs left there
/// were removed (`remove_stale_upload_parts`): one listing serves both. The sentence when the folder cannot be
/// listed. Blocking.
[[nodiscard]] Result<std::vector<CopyItem>> list_sweeping_stale_parts(RemoteFileOps& remote,
    const RemoteFolder& folder);

} // namespace core
