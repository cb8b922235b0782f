#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/download_checks.h"
#include "core/sharing/transfers/local_entries.h"
#include "core/sharing/transfers/paste_names.h"
#include "core/sharing/transfers/paste_plan.h"
#include "core/sharing/transfers/transfer_context.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace core
{

/// Only words the refusal of a folder put inside itself.
enum class CopyVerb : std::uint8_t {
    Copy,
    Move,
    /// A move from copies this program fetched for it (a Cut's), which the move takes: where they lie on the
    /// destination's file system each goes into place by renames (`move_fetched_entry`), not by a copy of its bytes.
    MoveFetched,
};

/// Copies the items from one folder to another (either may be on another computer), answering name clashes as
/// the user chose, reporting into the transfer and honouring its pause and cancel. An item whose name cannot be
/// used there, that cannot be read, that is gone, that changed while it came from another computer, or that holds
/// such a file, is refused on its own (`Failure::refused`, words that name it) and the others go; any other failure
/// stops the copy. The items copied and those refused, or the sentence that stopped it ("Cancelled." for a cancel).
/// Items already copied stay; a file from another computer is copied once a listing made after it came shows it as
/// it was before (`ListedFile`), and nothing of one that changed is left here.
/// From this computer, `source_entries` may hold what a look made just before told of the items; the others are
/// looked at here, once each. Blocking.
[[nodiscard]] CopiedCount copy_items(const TransferContext& transfer,
    RemoteFileOps& remote,
    const CopyPlace& source,
    const std::vector<CopyItem>& items,
    const CopyPlace& destination,
    const ClashAnswers& answers,
    CopyVerb verb = CopyVerb::Copy,
    const LocalEntries& source_entries = {});

/// `copy_items` by a plan made before (`plan_paste_into`): each item goes where the plan put it. From another
/// computer, `source_files` are its files as a listing made just before showed them (a move's record); without
/// them the source folder is listed here. From this computer, `source_entries` as `copy_items`. Blocking.
[[nodiscard]] CopiedCount copy_planned(const TransferContext& transfer,
    RemoteFileOps& remote,
    const CopyPlace& source,
    const PastePlan& plan,
    const CopyPlace& destination,
    CopyVerb verb = CopyVerb::Copy,
    const std::optional<ListedFiles>& source_files = std::nullopt,
    const LocalEntries& source_entries = {});

/// What the download run of a paste from another computer needs.
struct SharePasteRequest {
    RemoteFolder source;
    /// Where each item goes in `destination_folder`.
    PastePlan plan;
    /// Where every item arrives first, nobody else's; removed by its owner.
    std::filesystem::path temporary_folder;
    std::filesystem::path destination_folder;
    /// The source folder's files as its listing showed them before the copy: a picked file listed there goes in a
    /// batch with others, one not listed alone, and each is checked against it once it came.
    ListedFiles listed;
};

/// Brings the items down into the temporary folder and places them at the destination as planned: a file once a
/// listing made after it came shows it unchanged, a folder once all of it came so. The items placed and those refused
/// on their own (as `copy_items`), or the sentence that stopped it. Blocking.
[[nodiscard]] CopiedCount
share_paste_run(const TransferContext& transfer, RemoteFileOps& remote, const SharePasteRequest& request);

/// The upload leg of a copy between two computers: `copy_planned` from the temporary folder, counting no bytes
/// again. Blocking.
[[nodiscard]] CopiedCount copy_from_temp_folder(const TransferContext& transfer,
    RemoteFileOps& remote,
    const std::filesystem::path& temporary_folder,
    const PastePlan& plan,
    const CopyPlace& destination);

} // namespace core
