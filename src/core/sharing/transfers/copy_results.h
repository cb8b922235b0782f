#pragma once

#include "core/common/result.h"
#include "core/sharing/local_reads.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/paste_names.h"
#include "core/sharing/transfers/transfer_context.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace core
{

/// Why a picked item did not go while others did: each refusing step says one of these, and the words for several
/// items are grouped by it.
enum class RefusalReason : std::uint8_t {
    /// The other computer keeps the item (or a file inside it) from this user.
    denied_there,
    /// It is no longer there.
    gone,
    /// Its name (or one inside it) is one no folder may hold.
    unusable_name,
    /// Its name (or one inside it) holds characters that smbclient's commands cannot carry.
    unsafe_name,
    /// This computer does not let the user read it (or it is no plain file).
    unreadable_here,
    /// It was written to while it was being copied, so what arrived is of no one moment of it.
    changed,
};

/// What refused an item, and how the words name it: the item, or the file inside it the copy stopped at
/// ("Docs/b.txt").
struct Refusal {
    RefusalReason reason = RefusalReason::unreadable_here;
    std::string shown;
    friend bool operator==(const Refusal&, const Refusal&) = default;
};

/// The sentence that names one refused item and says what could not be done with it ("\"Docs/b.txt\" could not be
/// read."). Pure.
[[nodiscard]] std::string refusal_sentence(const Refusal& refusal);

/// A picked item that did not go while others did, and why.
struct RefusedItem {
    /// The picked item's own name.
    std::string name;
    Refusal refusal;

    /// The words that name it (or the file inside it the copy stopped at) and say what could not be done with it.
    [[nodiscard]] std::string sentence() const
    {
        return refusal_sentence(refusal);
    }
    friend bool operator==(const RefusedItem&, const RefusedItem&) = default;
};

/// What became of the picked items of a copy: how many went, and the ones refused on their own, in their order.
struct CopiedItems {
    std::size_t count = 0;
    std::vector<RefusedItem> refused;
};

/// The picked items of a copy, or the sentence that stopped all of it.
using CopiedCount = Result<CopiedItems>;

/// One step of a copy: done, or its failure with its kind. A step that refused its item alone carries why, beside
/// its sentence (`refuses_item_only`); every other result of an operation is a step that refused nothing.
struct [[nodiscard]] CopyStep : Result<Done> {
    std::optional<Refusal> refusal;

    CopyStep() = default;
    CopyStep(Result<Done> result) // NOLINT(google-explicit-constructor): an operation's result is a step of its own
        : Result<Done>(std::move(result))
    {
    }
};

/// The step that refuses its item alone for `refusal`: a `Failure::refused` with the refusal's sentence. Pure.
[[nodiscard]] CopyStep refused_step(Refusal refusal);

[[nodiscard]] CopyStep step_done();

/// The path of `name` inside the item shown as `shown` ("Docs" and "b.txt" give "Docs/b.txt"); `name` alone when
/// `shown` is empty. Pure.
[[nodiscard]] std::string shown_inside(const std::string& shown, const std::string& name);

/// The step of an item shown as `shown` whose name `name` (its own, or one inside it) cannot go where it is copied:
/// a `Failure::refused` naming it, with why as the rest of its sentence ("\"trail \" could not be copied: that name
/// cannot be used here."). Pure.
[[nodiscard]] CopyStep name_refused(const std::string& shown, const std::string& name);

/// A failed reading or fetching of the item shown as `shown` at its source on another computer, as a
/// `Failure::refused` naming it where the failure is the item's own: the other computer keeps it from this user
/// (`Failure::denied`: "could not be read"), or it is gone (`Failure::vanished`). Any other failure, which concerns
/// more than this item (a full disk, a lost connection, a cancel), is passed on as it is. Pure.
[[nodiscard]] CopyStep source_failed(const std::string& shown, const CopyStep& failure);

/// The step of a local item shown as `shown` that this computer could not open for reading (`read` is not
/// `LocalRead::Readable`): a `Failure::refused` naming it ("\"LDocs/b.txt\" could not be read.", or "... is no
/// longer there." when it is gone). Pure.
[[nodiscard]] CopyStep local_source_refused(const std::string& shown, LocalRead read);

/// The step of an item shown as `shown` that was written to while it was being copied: a `Failure::refused`
/// naming it ("\"grow.bin\" changed while it was being copied."). Pure.
[[nodiscard]] CopyStep changed_while_copied(const std::string& shown);

/// The failure concerns its item alone (it carries a `Refusal`): the other picked items still go. Any other
/// failure, a gone destination among them, stops the whole copy.
[[nodiscard]] bool refuses_item_only(const CopyStep& step);

/// The picked item `name` as the step `step` refused it; `step` refuses its item alone (`refuses_item_only`).
[[nodiscard]] RefusedItem refused_item(const std::string& name, const CopyStep& step);

/// Puts `refused` in the order its items were `picked`. Pure.
void in_picked_order(std::vector<RefusedItem>& refused, const std::vector<CopyItem>& picked);

/// Collects the steps of the picked items of one copy, in their order, and applies the copy's cancel rule: once
/// the transfer was cancelled, a failure is the cancel, whatever failed first (the stop ends a copying program,
/// cuts a conversation short, leaves a file half-read), and it stops the whole copy. Not thread-safe.
class PickedSteps
{
public:
    explicit PickedSteps(const TransferContext& transfer);

    /// Takes the step of the picked item `name`: counts it when done, keeps it among the refused when it failed on
    /// its own (`refuses_item_only`). False when its failure stops the whole copy (`stopped` then tells it).
    bool take(const std::string& name, const CopyStep& step);
    /// A picked item refused before its copy began.
    void refuse(const std::string& name, const CopyStep& step);
    /// A failure that stops the whole copy outside the step of any one item (a folder put inside itself, a place
    /// of the copy that could not be made); the first one stays.
    void stop(const CopyStep& failure);
    /// Whether the item `name` was refused.
    [[nodiscard]] bool refused(const std::string& name) const;

    /// The failure that stopped the copy, when one did.
    [[nodiscard]] const std::optional<CopyStep>& stopped() const
    {
        return m_stop;
    }
    /// The outcome: what went and what was refused, or the failure that stopped it all.
    [[nodiscard]] CopiedCount result() const;

private:
    TransferContext m_transfer;
    CopiedItems m_items;
    std::unordered_set<std::string> m_refused;
    std::optional<CopyStep> m_stop;
};

/// Takes the outcome of the item shown as `shown`: into `picked` for a picked item (false when it stops the whole
/// copy), else, inside a folder, false for any failure, which is the folder's own.
[[nodiscard]] bool take_step(PickedSteps* picked, const std::string& shown, const CopyStep& step);

/// The failure a `take_step` that answered false stopped at: the one `picked` keeps, or `step` inside a folder.
[[nodiscard]] CopyStep step_that_stopped(const PickedSteps* picked, const CopyStep& step);

} // namespace core
