#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/local_entries.h"
#include "core/sharing/transfers/paste_plan.h"
#include "core/sharing/transfers/transfer_context.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace core
{

/// Sends the local items of `source` into `destination` on another computer, where `plan` puts them. Every file
/// travels under a temporary name and takes its own only once it arrived whole; files with no namesake there go in
/// batches through one conversation. Bytes count into the transfer. An item whose name cannot go there, that is
/// gone, or that holds such a name, is refused on its own and the others go (`entries`: what a look made before told of
/// the items; the others are looked at here); any other failure stops the copy. The
/// items sent and those refused, or the sentence that stopped it ("Cancelled." for a cancel). Blocking.
[[nodiscard]] CopiedCount copy_local_to_remote(const TransferContext& transfer,
    RemoteFileOps& remote,
    const std::filesystem::path& source,
    const PastePlan& plan,
    const RemoteFolder& destination,
    const LocalEntries& entries = {});

} // namespace core
