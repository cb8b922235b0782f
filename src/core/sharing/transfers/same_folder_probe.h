#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/copy_place.h"

namespace core
{

/// Whether two places are one folder. Names cannot tell: one server at two addresses, two share names for one
/// folder, or a share and the folder of this computer it serves all reach one folder. So an empty file of a fresh
/// name of this program's own (`same_folder_probe_name`, which listings leave out and the sweep of stopped runs'
/// parts removes) is made in `destination` and looked for in `source`, in a listing that shows such names, then
/// removed. True when the probe shows in the source, false when it does not; when the probe cannot be made or the
/// source cannot be read, the sentence of what stood in the way, so that is never taken for one folder.
/// Blocking.
[[nodiscard]] Result<bool>
places_are_one_folder(RemoteFileOps& remote, const CopyPlace& source, const CopyPlace& destination);

} // namespace core
