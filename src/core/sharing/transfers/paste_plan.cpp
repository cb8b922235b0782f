#include "core/sharing/transfers/paste_plan.h"

#include "core/sharing/transfers/upload_parts.h"

#include <string>
#include <unordered_set>

namespace core
{

PastePlan plan_paste(TakenNames there, const std::vector<CopyItem>& items, const ClashAnswers& answers, bool same_place)
{
    PastePlan plan{std::move(there), {}};
    TakenNames taken = plan.there;
    // Thousands of picked files mostly take free names: those are told at once rather than against every name.
    std::unordered_set<std::string> names;
    names.reserve(taken.size() + items.size());
    for (const CopyItem& entry : taken)
        names.insert(entry.name);
    plan.items.reserve(items.size());
    for (const CopyItem& item : items) {
        DestinationChoice choice;
        if (!names.contains(item.name)) {
            taken.push_back(item);
            choice = {false, item.name, DestinationMode::Free};
        } else {
            choice = destination_name_for(item, taken, answers, same_place);
        }
        if (choice.skip)
            continue;
        names.insert(choice.name);
        plan.items.push_back({item, std::move(choice)});
    }
    return plan;
}

PastePlan plan_paste_into(RemoteFileOps& remote,
    const CopyPlace& destination,
    const std::vector<CopyItem>& items,
    const ClashAnswers& answers,
    bool same_place,
    const TakenNames& planned_before)
{
    TakenNames there;
    if (const auto* folder = std::get_if<RemoteFolder>(&destination))
        there = list_removing_left_parts(remote, *folder).value.value_or(TakenNames{});
    else
        there = list_folder_items(remote, destination);
    if (!planned_before.empty()) {
        std::unordered_set<std::string> listed;
        for (const CopyItem& entry : there)
            listed.insert(entry.name);
        for (const CopyItem& planned : planned_before) {
            if (listed.insert(planned.name).second)
                there.push_back(planned);
        }
    }
    return plan_paste(std::move(there), items, answers, same_place);
}

PastePlan plan_without(const PastePlan& plan, const std::vector<std::string>& names)
{
    if (names.empty())
        return plan;
    const std::unordered_set<std::string> left_out(names.begin(), names.end());
    PastePlan kept{plan.there, {}};
    for (const PlannedItem& planned : plan.items) {
        if (!left_out.contains(planned.item.name))
            kept.items.push_back(planned);
    }
    return kept;
}

std::vector<CopyItem> planned_items(const PastePlan& plan)
{
    std::vector<CopyItem> items;
    items.reserve(plan.items.size());
    for (const PlannedItem& planned : plan.items)
        items.push_back(planned.item);
    return items;
}

} // namespace core
