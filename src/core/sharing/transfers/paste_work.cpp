#include "core/sharing/transfers/paste_work.h"

#include "core/sharing/transfers/clipboard_paste.h"
#include "core/sharing/transfers/paste_texts.h"
#include "core/sharing/transfers/share_copy.h"

namespace core
{

PasteResult run_paste(RemoteFileOps& remote, const PasteRequest& request)
{
    PasteResult result;
    if (request.items.empty()) {
        auto pasted = request.cut
            ? move_clipboard_files(remote, request.clipboard_paths, request.destination, request.answers)
            : paste_clipboard_files(remote, request.clipboard_paths, request.destination, request.answers);
        if (!pasted.ok()) {
            result.outcome = {false, std::move(pasted.error)};
            return result;
        }
        result.outcome = {true, paste_result_text(*pasted.value, request.cut)};
        result.clear_system_clipboard = request.cut;
        return result;
    }
    if (request.cut && same_place(request.source, request.destination)) {
        result.outcome = {false, "Those items are already in this folder."};
        return result;
    }
    auto copied = copy_items(remote,
        request.source,
        request.items,
        request.destination,
        request.answers,
        request.cut ? CopyVerb::Move : CopyVerb::Copy);
    if (!copied.ok()) {
        result.outcome = {false, std::move(copied.error)};
        return result;
    }
    if (request.cut) {
        // Only after every item arrived whole, and never after a cancel.
        if (current_transfer_cancelled()) {
            result.outcome = {false, "Cancelled."};
            return result;
        }
        auto deleted = delete_items(remote, request.source, collect_transfer_items(request.items, request.answers));
        if (!deleted.ok()) {
            result.outcome = {false, std::move(deleted.error)};
            return result;
        }
        result.forget_own_clipboard = true;
    }
    result.outcome = {true, paste_result_text(*copied.value, request.cut)};
    return result;
}

} // namespace core
