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
        result.outcome = {true,
            request.cut ? move_result_text(*pasted.value, leftovers) : paste_result_text(*pasted.value, false)};
        result.clear_system_clipboard = request.cut;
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
        result.outcome = {true, paste_result_text(*copied.value, false)};
        return result;
    }
    auto move = prepare_move(remote, request.source, request.items, request.destination, request.answers);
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
    auto finished = finish_prepared_move(remote, *move.value);
    if (!finished.ok()) {
        result.outcome = {false, std::move(finished.error), finished.failure};
        return result;
    }
    result.forget_own_clipboard = true;
    result.outcome = {true, move_result_text(*copied.value, *finished.value)};
    return result;
}

} // namespace core
