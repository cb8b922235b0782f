#pragma once

#include "core/sharing/remote_file_ops.h"

#include <cstddef>
#include <optional>
#include <string>

namespace core
{

/// How many files a step of a copy carried, or why it failed.
using CopiedCount = Result<std::size_t>;

/// A step of a copy that failed with `sentence`.
[[nodiscard]] CopiedCount copy_failed(std::string sentence);

/// `folder` with `name` added below it.
[[nodiscard]] RemoteFolder child_of(const RemoteFolder& folder, const std::string& name);

/// Progress of one remote file into the current transfer's piece (counted only when `count`); answers false once
/// the transfer is cancelled, and waits while it is paused.
[[nodiscard]] TransferProgress piece_progress(bool count);

/// "Cancelled." when the current transfer was cancelled (the failure came from the stop), else `sentence`.
[[nodiscard]] std::optional<std::string> cancelled_or(std::string sentence);

} // namespace core
