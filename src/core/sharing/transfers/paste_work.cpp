#include "core/sharing/transfers/paste_work.h"

#include "core/sharing/transfers/clipboard_paste.h"
#include "core/sharing/transfers/copy_paths.h"
#include "core/sharing/transfers/move_items.h"
#include "core/sharing/transfers/paste_texts.h"
#include "core/sharing/transfers/share_copy.h"

#include <algorithm>

namespace core
{

namespace
{

const RecordedItem* recorded_named(const std::vector<RecordedItem>& items, const std::string& name)
{
    const auto found = std::find_if(items.begin(), items.end(), [&name](const RecordedItem& item) {
        return item.name == name;
    });
    return found == items.end() ? nullptr : &*found;
}

/// Two records of one item hold the same entries, kinds and sizes, in any order; with `times`, two records of the same
/// files, whose stamps may be of the same content (`may_be_same_content`).
bool same_record(const RecordedItem& a, const RecordedItem& b, bool times)
{
    if (a.name != b.name || a.is_folder != b.is_folder || a.inside.size() != b.inside.size())
        return false;
    if (!a.is_folder && (times ? !may_be_same_content(a.stamp(), b.stamp()) : a.size != b.size))
        return false;
    return std::all_of(a.inside.begin(), a.inside.end(), [&b, times](const RecordedItem& entry) {
        const RecordedItem* other = recorded_named(b.inside, entry.name);
        return other && same_record(entry, *other, times);
    });
}

/// A folder the move takes from another computer's folder is where it would land, or above it, whatever the
/// letter case: copies fetched before cannot show that, so such a move copies from the source, whose copy refuses.
bool lands_in_a_moved_folder(const CopyPlace& source, const PastePlan& plan, const CopyPlace& destination)
{
    const auto* from = std::get_if<RemoteFolder>(&source);
    const auto* to = std::get_if<RemoteFolder>(&destination);
    if (!from || !to)
        return false;
    return std::any_of(plan.items.begin(), plan.items.end(), [from, to](const PlannedItem& planned) {
        if (!planned.item.is_folder)
            return false;
        const RemoteFolder moved = child_of(*from, planned.item.name);
        if (to->folders.size() < moved.folders.size())
            return false;
        RemoteFolder above = *to;
        above.folders.resize(moved.folders.size());
        return same_place(above, moved);
    });
}

} // namespace

bool fetched_cut_current(RemoteFileOps& remote, const FetchedCut& fetched, const std::vector<MovedItem>& moved)
{
    if (moved.empty())
        return false;
    std::vector<CopyItem> items;
    for (const MovedItem& item : moved) {
        const RecordedItem* then = recorded_named(fetched.recorded, item.recorded.name);
        // Unchanged at the source since the copies came down.
        if (!then || !same_record(item.recorded, *then, true))
            return false;
        items.push_back({item.recorded.name, item.recorded.is_folder});
    }
    // And the copies are still what came down: the same files with the same sizes.
    const auto copies = record_move_sources({}, remote, fetched.folder, items);
    if (!copies.ok() || !copies.value->refused.empty() || copies.value->items.size() != moved.size())
        return false;
    return std::all_of(moved.begin(), moved.end(), [&copies](const MovedItem& item) {
        const RecordedItem* copy = recorded_named(copies.value->items, item.recorded.name);
        return copy && same_record(item.recorded, *copy, false);
    });
}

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
        result.outcome.text += left_out_text(request.clipboard_left_out);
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
    // A Cut's copies came down when it was cut: while the source is as it was then, the move copies from them, as a
    // Copy pastes its fetched copies, and deletes at the source what the record just made holds, as always.
    const bool from_copies = request.fetched_cut
        && !lands_in_a_moved_folder(request.source, move.value->plan, request.destination)
        && fetched_cut_current(remote, *request.fetched_cut, move.value->items);
    const CopyPlace copied_from = from_copies ? CopyPlace(request.fetched_cut->folder) : request.source;
    // The record just made gives the sizes and times a copy from the other computer needs; the source is not listed
    // again. The fetched copies are this move's to take: each goes into place by a rename where it can.
    auto copied = copy_planned(transfer,
        remote,
        copied_from,
        move.value->plan,
        request.destination,
        from_copies ? CopyVerb::MoveFetched : CopyVerb::Move,
        from_copies ? std::nullopt : std::optional(recorded_files(*move.value)));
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
