#pragma once

#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/paste_names.h"
#include "core/sharing/transfers/transfer_list.h"

#include <filesystem>
#include <string>
#include <vector>

namespace core
{

/// One paste of the shares browser: its own clipboard's items, or files another program put on the system
/// clipboard.
struct PasteRequest {
    CopyPlace source;
    std::vector<CopyItem> items;
    /// Files of the system clipboard; used when `items` is empty.
    std::vector<std::filesystem::path> clipboard_paths;
    CopyPlace destination;
    ClashAnswers answers;
    bool cut = false;
};

/// What a paste leaves for the window besides its outcome.
struct PasteResult {
    TransferOutcome outcome;
    /// A move succeeded: the shares browser forgets its own clipboard.
    bool forget_own_clipboard = false;
    /// A move of system clipboard files succeeded: the system clipboard is emptied.
    bool clear_system_clipboard = false;
};

/// The work of a paste transfer: copies, and after a cut that was not cancelled deletes at the source only what
/// was copied whole (skipped items stay). Runs on the transfer's worker, for `transfer`. Blocking.
[[nodiscard]] PasteResult
run_paste(const TransferContext& transfer, RemoteFileOps& remote, const PasteRequest& request);

} // namespace core
