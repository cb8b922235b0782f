#pragma once

#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/copy_place.h"

namespace core
{

/// Whether two places are surely two different folders. Names cannot tell: one server at two addresses, two share
/// names for one folder, or a share and the folder of this computer it serves all reach one folder. So a file of a
/// fresh random name is made in `destination` and looked for in `source`, then removed. False (perhaps the same
/// folder) when the probe shows in the source, or cannot be made, or the source cannot be read. Blocking.
[[nodiscard]] bool
places_proven_different(RemoteFileOps& remote, const CopyPlace& source, const CopyPlace& destination);

} // namespace core
