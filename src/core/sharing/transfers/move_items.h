#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/download_checks.h"
#include "core/sharing/transfers/move_finish.h"
#include "core/sharing/transfers/paste_names.h"
#include "core/sharing/transfers/paste_plan.h"
#include "core/sharing/transfers/transfer_context.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace core
{

/// A move made ready before anything is copied.
struct PreparedMove {
    CopyPlace source;
    CopyPlace destination;
    /// The items not skipped, each with what its source held and the name its copy will take.
    std::vector<MovedItem> items;
    /// Where the copy puts each item: the names recorded above.
    PastePlan plan;
    /// Picked items refused on their own while their sources were recorded (`MoveSources::refused`): neither
    /// copied nor deleted.
    std::vector<RefusedItem> refused;
};

/// The refusal of a move into the folder its items come from, however that folder is reached.
inline constexpr const char* already_in_this_folder_text = "Those items are already in this folder.";

/// Works out where each item goes, once for the copy and the move's finish (`PreparedMove::plan`), beside what
/// the destination holds and the items other moves of the same paste will have put there (`planned_before`); when that
/// would replace anything or merge into a folder at the destination, looks whether the destination is the source
/// folder reached another way (`places_are_one_folder`) and refuses with `already_in_this_folder_text` when it is,
/// or with the sentence of what kept it from looking; then records what the source holds (`record_move_sources`,
/// which stops at a cancel of `transfer` and waits out its pause). Blocking.
[[nodiscard]] Result<PreparedMove> prepare_move(const TransferContext& transfer,
    RemoteFileOps& remote,
    const CopyPlace& source,
    const std::vector<CopyItem>& items,
    const CopyPlace& destination,
    const ClashAnswers& answers,
    const TakenNames& planned_before = {});

/// The files the move recorded, by name, with their sizes and times of last change: what its copy needs of the
/// source's listing. Pure.
[[nodiscard]] ListedFiles recorded_files(const PreparedMove& move);

/// `finish_move` for a prepared move whose copy succeeded, but for the items its copy `refused`, which stay where
/// they are. Blocking.
[[nodiscard]] Result<MoveLeftovers>
finish_prepared_move(RemoteFileOps& remote, const PreparedMove& move, const std::vector<RefusedItem>& refused = {});

} // namespace core
