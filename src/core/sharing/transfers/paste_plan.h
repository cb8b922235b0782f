#pragma once

#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/paste_names.h"

#include <string>
#include <vector>

namespace core
{

/// An item of a paste and where it goes.
struct PlannedItem {
    CopyItem item;
    DestinationChoice choice;
};

/// Where each item of one paste goes, chosen once from one listing of the destination. The copy carries it out,
/// and a move records its sources and later deletes them by the same choices.
struct PastePlan {
    /// The destination's entries as the plan found them.
    TakenNames there;
    /// The items not skipped, in their order.
    std::vector<PlannedItem> items;
};

/// Chooses where each item goes into a folder holding `there` (`destination_name_for`, item by item). Pure.
[[nodiscard]] PastePlan
plan_paste(TakenNames there, const std::vector<CopyItem>& items, const ClashAnswers& answers, bool same_place);

/// Lists the destination once and plans into it, beside the items that pastes before this one will have put
/// there (`planned_before`). In another computer's folder the parts that stopped runs left are removed in the same
/// listing; a folder that cannot be listed holds nothing to step around, and its failure shows where it matters.
/// Blocking.
[[nodiscard]] PastePlan plan_paste_into(RemoteFileOps& remote,
    const CopyPlace& destination,
    const std::vector<CopyItem>& items,
    const ClashAnswers& answers,
    bool same_place,
    const TakenNames& planned_before = {});

/// The plan without the items named `names` (their own names, not those chosen for them). Pure.
[[nodiscard]] PastePlan plan_without(const PastePlan& plan, const std::vector<std::string>& names);

/// The items a plan carries, in order.
[[nodiscard]] std::vector<CopyItem> planned_items(const PastePlan& plan);

} // namespace core
