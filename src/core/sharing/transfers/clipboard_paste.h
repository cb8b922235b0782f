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
#include <optional>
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

/// The folder of the user's cache that holds the copies of another computer's items fetched for the clipboard; none
/// when the home folder cannot be found. Reads the environment.
[[nodiscard]] std::optional<std::filesystem::path> clipboard_copies_folder();

/// Local paths of the items for the system clipboard: the items themselves on this computer, else copies made
/// in the clipboard folder (`clipboard_copies_folder`). Without `refused` the clipboard stands for every item or
/// none, and an item refused on its own fails it all; with it, the items refused on their own go there and the
/// paths of the others are given, unless none came. Blocking.
[[nodiscard]] Result<std::vector<std::filesystem::path>> local_paths_for_clipboard(const TransferContext& transfer,
    RemoteFileOps& remote,
    const CopyPlace& place,
    const std::vector<CopyItem>& items,
    std::vector<RefusedItem>* refused = nullptr);

/// Moves a Cut's fetched copies out of the clipboard folder into a fresh hidden folder there, by renames alone, and
/// gives that folder for `remove_set_aside_copies`; a path outside the clipboard folder is never touched. None when
/// nothing was set aside. Quick, for the UI thread: a fetch started later never meets them. Reads the file system.
[[nodiscard]] std::optional<std::filesystem::path> set_aside_clipboard_copies(
    const std::vector<std::filesystem::path>& copies);

/// Removes the folder `set_aside_clipboard_copies` gave, with everything in it. Blocking.
void remove_set_aside_copies(const std::filesystem::path& folder);

} // namespace core
