#pragma once

#include "core/sharing/remote_file_ops.h"

#include <memory>

namespace core
{

/// The file operations of this system: through the file system by network path on Windows, through smbclient
/// elsewhere.
[[nodiscard]] std::unique_ptr<RemoteFileOps> make_remote_file_ops();

} // namespace core
