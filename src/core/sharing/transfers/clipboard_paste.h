#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/move_finish.h"
#include "core/sharing/transfers/paste_names.h"
#include "core/sharing/transfers/transfer_context.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace core
{

/// Pastes files and folders another program put on the clipboard; the items copied and those refused on their own
/// (`copy_items`), or a sentence. Paths that are gone are passed over. Blocking.
[[nodiscard]] CopiedCount paste_clipboard_files(const TransferContext& transfer,
    RemoteFileOps& remote,
    const std::vector<std::filesystem::path>& paths,
    const CopyPlace& destination,
    const ClashAnswers& answers);

/// The same for a cut: the sources are deleted only after every item was copied whole, and then only what was
/// copied and is still as it was (`prepare_move`, `finish_move`); skipped ones, refused ones and those already in
/// the destination folder stay. What kept its place is added to `leftovers` when given. Blocking.
[[nodiscard]] CopiedCount move_clipboard_files(const TransferContext& transfer,
    RemoteFileOps& remote,
    const std::vector<std::filesystem::path>& paths,
    const CopyPlace& destination,
    const ClashAnswers& answers,
    MoveLeftovers* leftovers = nullptr);

/// Local paths of the items for the system clipboard: the items themselves on this computer, else copies made
/// in the clipboard folder of the user's cache (`user_cache_folder`). Blocking.
[[nodiscard]] Result<std::vector<std::filesystem::path>> local_paths_for_clipboard(const TransferContext& transfer,
    RemoteFileOps& remote,
    const CopyPlace& place,
    const std::vector<CopyItem>& items);

} // namespace core
