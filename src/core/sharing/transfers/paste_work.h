#pragma once

#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/move_finish.h"
#include "core/sharing/transfers/move_record.h"
#include "core/sharing/transfers/paste_names.h"
#include "core/sharing/transfers/transfer_list.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace core
{

/// The copies a Cut of another computer's items fetched onto this computer when they were cut, and what their
/// source held then.
struct FetchedCut {
    /// The folder holding the copies, each under its item's name.
    std::filesystem::path folder;
    std::vector<RecordedItem> recorded;
};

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
    /// Files on the system clipboard past those a paste takes from another program, which are not pasted; the
    /// result says how many.
    std::size_t clipboard_left_out = 0;
    /// A cut's fetched copies: the move copies from them, rather than from the other computer again, while its
    /// source still holds just what they were fetched from.
    std::optional<FetchedCut> fetched_cut = {};
};

/// What a paste leaves for the window besides its outcome.
struct PasteResult {
    TransferOutcome outcome;
    /// A move succeeded: the shares browser forgets its own clipboard.
    bool forget_own_clipboard = false;
    /// A move of system clipboard files succeeded: the system clipboard is emptied.
    bool clear_system_clipboard = false;
};

/// Whether the copies a Cut fetched still stand for its items as `move` found them at their source: every item
/// the move records there is recorded as it was when the copies were fetched (size and time of last change, and
/// the same for everything in a folder), and each copy holds the same files of the same sizes. Reads the file
/// system. Blocking.
[[nodiscard]] bool
fetched_cut_current(RemoteFileOps& remote, const FetchedCut& fetched, const std::vector<MovedItem>& moved);

/// The work of a paste transfer: copies, and after a cut that was not cancelled deletes at the source only what
/// was copied whole (skipped items stay). A cut's fetched copies are what it copies while `fetched_cut_current`, and
/// the move takes them: on the destination's file system they go into place by renames, not copies of their bytes.
/// Runs on the transfer's worker, for `transfer`. Blocking.
[[nodiscard]] PasteResult
run_paste(const TransferContext& transfer, RemoteFileOps& remote, const PasteRequest& request);

} // namespace core
