#include "lib/sharing/transfer_jobs.h"

#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/transfers/clipboard_paste.h"
#include "core/sharing/transfers/paste_texts.h"
#include "core/sharing/transfers/transfer_texts.h"
#include "core/sharing/transfers/upload_parts.h"
#include "core/system/unwaited_work.h"
#include "lib/sharing/share_rows.h"
#include "lib/window/clipboard_layer.h"
#include "lib/window/job_post.h"

#include <chrono>
#include <memory>
#include <optional>

namespace lib
{

std::vector<TransferRow> transfer_rows_model(core::TransferList& list)
{
    return transfer_rows_model(list.transfer_rows(), std::chrono::steady_clock::now());
}

std::vector<TransferRow> transfer_rows_model(const std::vector<core::TransferJob>& jobs,
    std::chrono::steady_clock::time_point now)
{
    std::vector<TransferRow> rows;
    rows.reserve(jobs.size());
    for (const core::TransferJob& job : jobs)
        rows.push_back(transfer_row(transfer_row_texts(job, core::transfer_summary_text(job, now), now)));
    return rows;
}

namespace
{

/// The file operations of one transfer: made on its worker with the job's control, and kept with the job's work
/// until its clean-ups are done and the worker ends, whose conversations they hold.
using TransferFileOps = std::shared_ptr<std::unique_ptr<core::RemoteFileOps>>;

} // namespace

std::uint64_t start_paste_transfer(const std::string& title,
    core::PasteRequest request,
    core::RemoteFileOpsMaker make_remote,
    const QPointer<QObject>& target,
    std::function<void(const core::PasteResult&)> on_ended)
{
    auto result = std::make_shared<core::PasteResult>();
    const TransferFileOps ops = std::make_shared<std::unique_ptr<core::RemoteFileOps>>();
    // The files another program put on the clipboard that a move takes: once moved, the clipboard is emptied while
    // it still offers them, never when something was copied since.
    const std::vector<std::filesystem::path> moved_paths = request.clipboard_paths;
    const std::size_t left_out = request.clipboard_left_out;
    return core::TransferList::shared().start_transfer(
        title,
        [request = std::move(request), make_remote = std::move(make_remote), ops, result](
            const core::TransferContext& transfer) {
            *ops = make_remote(transfer.control());
            *result = core::run_paste(transfer, **ops, request);
            return result->outcome;
        },
        [result, target, moved_paths, left_out, on_ended = std::move(on_ended)](std::uint64_t,
            core::TransferState state,
            const std::string&) {
            // The worker's final word (a cancel wins over the work's own outcome) is what the window shows.
            if (state == core::TransferState::Cancelled)
                *result = {{false, core::cancelled_text, core::Failure::cancelled}, false, false};
            post_to_ui_thread(target, [result, moved_paths, left_out, on_ended](QObject&) {
                if (result->clear_system_clipboard)
                    (void)clipboard_empty_if_offering(moved_paths, left_out);
                if (on_ended)
                    on_ended(*result);
            });
        });
}

std::uint64_t start_clipboard_copy_transfer(const std::string& title,
    core::CopyPlace place,
    std::vector<core::CopyItem> items,
    bool cut,
    core::RemoteFileOpsMaker make_remote,
    const QPointer<QObject>& target,
    std::function<void(const ClipboardFetchResult&)> on_ended)
{
    auto paths = std::make_shared<std::vector<std::filesystem::path>>();
    auto recorded = std::make_shared<std::vector<core::RecordedItem>>();
    const TransferFileOps ops = std::make_shared<std::unique_ptr<core::RemoteFileOps>>();
    return core::TransferList::shared().start_transfer(
        title,
        [place = std::move(place),
            items = std::move(items),
            make_remote = std::move(make_remote),
            ops,
            paths,
            recorded,
            cut](const core::TransferContext& transfer) {
            *ops = make_remote(transfer.control());
            core::RemoteFileOps* const remote = ops->get();
            // A cut of another computer's items records them before they come down: finishing the cut deletes
            // only what came down, as it was then.
            if (cut && std::holds_alternative<core::RemoteFolder>(place)) {
                auto found = core::record_move_sources(transfer, *remote, place, items);
                if (!found.ok())
                    return core::TransferOutcome{false, std::move(found.error), found.failure};
                // A cut stands for every picked item or none.
                if (!found.value->refused.empty())
                    return core::TransferOutcome{false,
                        core::refused_items_text(found.value->refused),
                        core::Failure::refused};
                *recorded = std::move(found.value->items);
            }
            // A Copy stands for what came, and names what did not; a Cut, which deletes what it stands for once it is
            // pasted, stands for every item or none. A Cut's copies are on their way to the disk as they come, which
            // its paste waits for before it deletes.
            std::vector<core::RefusedItem> refused;
            auto local = core::local_paths_for_clipboard(cut ? transfer.writing_early() : transfer,
                *remote,
                place,
                items,
                cut ? nullptr : &refused);
            if (!local.ok())
                return core::TransferOutcome{false, std::move(local.error), local.failure};
            *paths = std::move(*local.value);
            // Nothing is pasted yet, so the row says no more than "Finished." and which items did not come; the shares
            // window says the items are ready to paste.
            return core::TransferOutcome{true, core::refused_items_text(refused)};
        },
        [paths, recorded, cut, target, on_ended = std::move(on_ended)](std::uint64_t,
            core::TransferState state,
            const std::string& message) {
            post_to_ui_thread(target, [paths, recorded, cut, state, message, on_ended](QObject&) {
                ClipboardFetchResult result{state, message, {}, {}};
                if (state == core::TransferState::Finished) {
                    result.paths = *paths;
                    result.recorded = *recorded;
                    // The clipboard belongs to the UI thread.
                    if (auto failed = clipboard_put_files(*paths, cut))
                        result = {core::TransferState::NotDone, *failed, *paths, {}};
                }
                if (on_ended)
                    on_ended(result);
            });
        });
}

void remove_left_parts_after_listing(const core::RemoteFolder& folder,
    const std::vector<core::FolderItem>& own_names,
    const core::JobControl& control)
{
    if (!core::has_left_parts(folder, own_names))
        return;
    // Made and dropped on this thread, whose smbclient it is.
    const std::unique_ptr<core::RemoteFileOps> remote = core::make_remote_file_ops(control);
    (void)core::remove_left_parts(*remote, folder, &own_names);
}

bool end_transfers_at_exit(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    core::TransferList& list = core::TransferList::shared();
    list.cancel_all_transfers();
    if (!list.wait_for_workers(deadline))
        return false;
    if (core::LeftParts::shared().empty())
        return true;
    // Unwaited, so that a server that does not answer holds the exit no longer than the limit; its thread ends with
    // the program, and its smbclient with it.
    const std::optional<bool> swept = core::run_unwaited<bool>(core::JobControl{},
        [deadline](const core::JobControl& control) {
            // Tried again while the servers answer: one may still hold a part its stopped upload was writing.
            (void)core::remove_every_left_part_until(core::make_remote_file_ops, control, deadline);
            return true;
        },
        {deadline, {}});
    return swept.has_value() && core::LeftParts::shared().empty();
}

} // namespace lib
