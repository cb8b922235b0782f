#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/paste_names.h"
#include "core/sharing/transfers/transfer_context.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace core
{

/// A picked item that did not go while others did, and the words that name it (or the file inside it the copy
/// stopped at) and say what could not be done with it.
struct RefusedItem {
    /// The picked item's own name.
    std::string name;
    std::string sentence;
    friend bool operator==(const RefusedItem&, const RefusedItem&) = default;
};

/// What became of the picked items of a copy: how many went, and the ones refused on their own, in their order.
struct CopiedItems {
    std::size_t count = 0;
    std::vector<RefusedItem> refused;
};

/// The picked items of a copy, or the sentence that stopped all of it.
using CopiedCount = Result<CopiedItems>;

/// One step of a copy: done, or its failure with its kind.
using CopyStep = Result<Done>;

[[nodiscard]] CopyStep step_done();

/// A step that failed with `sentence` of kind `kind`, or a cancel (`cancelled_result`) once the transfer was
/// cancelled: a step that failed after the cancel failed from the stop.
[[nodiscard]] CopyStep
step_failed(const TransferContext& transfer, std::string sentence, Failure kind = Failure::other);

/// A step that failed as `failure` did, its sentence and its kind, or a cancel once the transfer was cancelled.
template <class T>
[[nodiscard]] CopyStep step_failed_like(const TransferContext& transfer, const Result<T>& failure)
{
    return step_failed(transfer, failure.error, failure.failure);
}

/// The path of `name` inside the item shown as `shown` ("Docs" and "b.txt" give "Docs/b.txt"); `name` alone when
/// `shown` is empty. Pure.
[[nodiscard]] std::string shown_inside(const std::string& shown, const std::string& name);

/// The step of an item whose name cannot go where it is copied: a `Failure::refused` naming it, with `reason`
/// ("That name cannot be used here.") as the rest of its sentence. Pure.
[[nodiscard]] CopyStep name_refused(const std::string& shown, const std::string& reason);

/// A failed reading or fetching of the item shown as `shown` at its source, as a `Failure::refused` naming it where
/// the failure is the item's own: the other computer keeps it from this user (`Failure::denied`: "could not be
/// read"), or it is gone (`Failure::vanished`). Any other failure, which concerns more than this item (a full disk,
/// a lost connection), is passed on as it is; a cancel once the transfer was cancelled.
[[nodiscard]] CopyStep
source_failed(const TransferContext& transfer, const std::string& shown, const CopyStep& failure);

/// The failure concerns its item alone (`Failure::refused`): the other picked items still go. Any other failure,
/// a gone destination among them, stops the whole copy.
[[nodiscard]] bool refuses_item_only(const CopyStep& step);

/// Puts `refused` in the order its items were `picked`. Pure.
void in_picked_order(std::vector<RefusedItem>& refused, const std::vector<CopyItem>& picked);

/// Collects the steps of the picked items of one copy, in their order. Not thread-safe.
class PickedSteps
{
public:
    /// Takes the step of the picked item `name`: counts it when done, keeps it among the refused when it failed on
    /// its own (`refuses_item_only`). False when its failure stops the whole copy (`stop` then tells it).
    bool take(const std::string& name, const CopyStep& step);
    /// A picked item refused before its copy began.
    void refuse(const std::string& name, const CopyStep& step);
    /// Whether the item `name` was refused.
    [[nodiscard]] bool refused(const std::string& name) const;

    /// The failure that stopped the copy, when one did.
    [[nodiscard]] const std::optional<CopyStep>& stop() const
    {
        return m_stop;
    }
    /// The outcome: what went and what was refused, or the failure that stopped it all.
    [[nodiscard]] CopiedCount result() const;

private:
    CopiedItems m_items;
    std::unordered_set<std::string> m_refused;
    std::optional<CopyStep> m_stop;
};

} // namespace core
