#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/paste_plan.h"
#include "core/sharing/transfers/transfer_context.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace core
{

/// Sends the local items of `source` into `destination` on another computer, where `plan` puts them. Every file
/// travels under a temporary name and takes its own only once it arrived whole; files with no namesake there go in
/// batches through one conversation. Bytes count into the transfer. The number of items sent, or a sentence
/// ("Cancelled." for a cancel). Blocking.
[[nodiscard]] Result<std::size_t> copy_local_to_remote(const TransferContext& transfer,
    RemoteFileOps& remote,
    const std::filesystem::path& source,
    const PastePlan& plan,
    const RemoteFolder& destination);

} // namespace core
