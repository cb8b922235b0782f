#pragma once

#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/paste_work.h"
#include "lib/state/folder_transfers.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <vector>

namespace lib
{

struct SharesCells;
struct SharesWindowSession;

/// The folders a paste works in: its destination (every folder below it where its items may take new names), the
/// source of the browser's own items (read, and emptied by a move) and the folders of another program's files.
/// Pure.
[[nodiscard]] std::vector<TransferFolder> paste_transfer_folders(const core::PasteRequest& request);

/// The folder a Copy or Cut of `items` fetches them from, and the picked folders below it. Pure.
[[nodiscard]] std::vector<TransferFolder> fetch_transfer_folders(const core::CopyPlace& source,
    const std::vector<core::CopyItem>& items);

/// Notes that transfer `id` works in `folders` until `folder_transfer_ended` is told its end, which reaches the
/// UI thread through `told`. UI thread.
void note_folder_transfer(SharesCells& cells, std::uint64_t id, std::vector<TransferFolder> folders, QObject* told);

/// Whether the session's timed relisting waits: a transfer that has not ended (or whose end has not reached the UI
/// thread yet) works in the folder it shows. Then the session waits for those transfers, and lists its folder once
/// when the last of them has ended (`folder_transfer_ended`). UI thread.
[[nodiscard]] bool relisting_waits_for_transfers(const std::shared_ptr<SharesWindowSession>& session);

/// Transfer `id`'s end has reached the UI thread: its folders are free, and each visible window whose timed
/// relisting waited for it lists its folder once, unless another transfer still works there. UI thread.
void folder_transfer_ended(SharesCells& cells, std::uint64_t id);

} // namespace lib
