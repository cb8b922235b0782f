#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/move_record.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/transfer_list.h"
#include "lib/rows/transfer_row.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lib
{

/// The transfers window's rows, one per job of the list in its order, after the list has taken its speed
/// samples. Any thread.
[[nodiscard]] std::vector<TransferRow> transfer_rows_model(core::TransferList& list);

/// The same rows from the jobs as `core::TransferList::transfer_rows` copied them, as they read at `now`. Pure.
[[nodiscard]] std::vector<TransferRow> transfer_rows_model(const std::vector<core::TransferJob>& jobs,
    std::chrono::steady_clock::time_point now);

/// Starts a paste on the process-wide transfer list; once it has ended, `on_ended` runs on the UI thread while
/// `target` still exists, after a successful move of system clipboard files has emptied that clipboard. Returns
/// the transfer's id at once. UI thread.
std::uint64_t start_paste_transfer(const std::string& title,
    core::PasteRequest request,
    std::shared_ptr<core::RemoteFileOps> remote,
    const QPointer<QObject>& target,
    std::function<void(const core::PasteResult&)> on_ended);

/// How the fetch of copied items for the system clipboard ended.
struct ClipboardFetchResult {
    core::TransferState state = core::TransferState::NotDone;
    /// Why it was not done; once finished, the words for the copied items refused on their own, if any.
    std::string message;
    /// The local paths that stand for the items: the items themselves on this computer, else the fetched copies.
    std::vector<std::filesystem::path> paths;
    /// For a cut of another computer's items: what they held before they were fetched, the most that finishing the
    /// cut may delete there.
    std::vector<core::RecordedItem> recorded;
};

/// Starts making copied items local for other programs (fetched into the clipboard folder when they are on another
/// computer) as a queued transfer: a Copy takes the items that came and names those refused on their own, a Cut
/// takes every item or none; once done, on the UI thread, they go on the system clipboard marked cut or
/// copied, and `on_ended` gets the outcome while `target` still exists (a clipboard that refuses them leaves the
/// transfer failed with its sentence and the paths kept). Returns the transfer's id at once. UI thread.
std::uint64_t start_clipboard_copy_transfer(const std::string& title,
    core::CopyPlace place,
    std::vector<core::CopyItem> items,
    bool cut,
    std::shared_ptr<core::RemoteFileOps> remote,
    const QPointer<QObject>& target,
    std::function<void(const ClipboardFetchResult&)> on_ended);

/// How long the program's exit waits for its transfers to end and for the parts they left to go.
inline constexpr std::chrono::seconds transfers_exit_limit{10};

/// After a listing of `folder` on another computer, which answered and showed `own_names` (the entries it left out,
/// this program's own names): removes the left parts there, those this run recorded and those of ended runs
/// (`core::remove_left_parts`). Nothing, at once, when there are none. Blocking: for a job.
void remove_left_parts_after_listing(const core::RemoteFolder& folder, const std::vector<core::FolderItem>& own_names);

/// At the program's exit: cancels the transfers of the process-wide list and waits for their workers to end, their
/// clean-ups done, then removes the parts they left, trying again while their servers answer
/// (`core::remove_every_left_part_until`), all within `limit`. Whatever is not done by then (a server that does not
/// answer) is left to a later run's sweep. Whether all was done. UI thread, once the event loop has ended.
bool end_transfers_at_exit(std::chrono::milliseconds limit = transfers_exit_limit);

} // namespace lib
