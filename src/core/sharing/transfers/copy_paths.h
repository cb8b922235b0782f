#pragma once

#include "core/sharing/remote_file_ops.h"

#include <string>

namespace core
{

/// `folder` with `name` added below it.
[[nodiscard]] RemoteFolder child_of(const RemoteFolder& folder, const std::string& name);

} // namespace core
