#include "core/sharing/transfers/paste_work.h"

#include "core/sharing/transfers/clipboard_paste.h"
#include "core/sharing/transfers/move_items.h"
#include "core/sharing/transfers/paste_texts.h"
#include "core/sharing/transfers/share_copy.h"

namespace core
{

PasteResult run_paste(const TransferContext& transfer, RemoteFileOps& remote, const PasteRequest& request)
{
    PasteResult result;
    if (request.items.empty()) {
        MoveLeftovers leftovers;
        auto pasted = request.cut
            ? move_clipboard_files(transfer,
                remote,
                request.clipboard_paths,
                request.destination,
                request.answers,
                &leftovers)
            : paste_clipboard_files(transfer, remote, request.clipboard_paths, request.destination, request.answers);
        if (!pasted.ok()) {
            result.outcome = {false, std::move(pasted.error), pasted.failure};
            return result;
        }
        result.outcome = paste_outcome(*pasted.value, request.cut, leftovers);
        result.clear_system_clipboard = request.cut && result.outcome.succeeded;
        return result;
    }
    if (request.cut && same_place(request.source, request.destination)) {
        result.outcome = {false, already_in_this_folder_text};
        return result;
    }
    if (!request.cut) {
        auto copied = copy_items(transfer, remote, request.source, request.items, request.destination, request.answers);
        if (!copied.ok()) {
            result.outcome = {false, std::move(copied.error), copied.failure};
            return result;
        }
        result.outcome = paste_outcome(*copied.value, false);
        return result;
    }
    auto move = prepare_move(transfer, remote, request.source, request.items, request.destination, request.answers);
    if (!move.ok()) {
        result.outcome = {false, std::move(move.error), move.failure};
        return result;
    }
    // The record just made gives the sizes the copy needs; the source is not listed again.
    auto copied = copy_planned(transfer,
        remote,
        request.source,
        move.value->plan,
        request.destination,
        CopyVerb::Move,
        recorded_file_sizes(*move.value));
    if (!copied.ok()) {
        result.outcome = {false, std::move(copied.error), copied.failure};
        return result;
    }
    // Only after every item arrived whole, and never after a cancel.
    if (transfer.cancelled()) {
        result.outcome = {false, cancelled_text, Failure::cancelled};
        return result;
    }
    CopiedItems moved = std::move(*copied.value);
    auto finished = finish_prepared_move(remote, *move.value, moved.refused);
    if (!finished.ok()) {
        result.outcome = {false, std::move(finished.error), finished.failure};
        return result;
    }
    // Those refused while the sources were recorded, in their place among the picked items.
    moved.refused.insert(moved.refused.end(), move.value->refused.begin(), move.value->refused.end());
    in_picked_order(moved.refused, request.items);
    result.outcome = paste_outcome(moved, true, *finished.value);
    result.forget_own_clipboard = result.outcome.succeeded;
    return result;
}

} // namespace core
