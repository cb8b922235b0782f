#include "core/sharing/transfers/move_items.h"

#include "core/sharing/transfers/move_record.h"
#include "core/sharing/transfers/same_folder_probe.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace core
{

Result<PreparedMove> prepare_move(const TransferContext& transfer,
    RemoteFileOps& remote,
    const CopyPlace& source,
    const std::vector<CopyItem>& items,
    const CopyPlace& destination,
    const ClashAnswers& answers,
    const TakenNames& planned_before)
{
    if (transfer.cancelled())
        return cancelled_result<PreparedMove>();
    PreparedMove move{source,
        destination,
        {},
        plan_paste_into(remote, destination, items, answers, false, planned_before),
        {}};
    const bool changes_destination =
        std::any_of(move.plan.items.begin(), move.plan.items.end(), [](const PlannedItem& planned) {
            return planned.choice.mode != DestinationMode::Free;
        });
    // Replacing "the existing item" there would remove the source itself, which the move then deletes too. A probe
    // that could not be made, or a source that could not be read, is said as it is: it proves nothing either way.
    if (changes_destination) {
        const auto one_folder = places_are_one_folder(remote, source, destination);
        if (!one_folder.ok())
            return failed_like<PreparedMove>(one_folder);
        if (*one_folder.value)
            return failed<PreparedMove>(already_in_this_folder_text);
    }
    auto recorded = record_move_sources(transfer, remote, source, planned_items(move.plan));
    if (!recorded.ok())
        return failed_like<PreparedMove>(recorded);
    // What could not be recorded is neither copied nor deleted.
    move.refused = std::move(recorded.value->refused);
    if (!move.refused.empty()) {
        std::vector<std::string> names;
        for (const RefusedItem& refused : move.refused)
            names.push_back(refused.name);
        move.plan = plan_without(move.plan, names);
    }
    // By name, as thousands of picked files are looked up one by one; where two share a name, the first counts.
    std::unordered_map<std::string_view, const std::string*> destination_names;
    destination_names.reserve(move.plan.items.size());
    for (const auto& [item, choice] : move.plan.items)
        destination_names.emplace(item.name, &choice.name);
    for (RecordedItem& entry : recorded.value->items) {
        const auto destination_name = destination_names.find(entry.name);
        if (destination_name != destination_names.end())
            move.items.push_back({std::move(entry), *destination_name->second});
    }
    return {std::move(move), {}};
}

ListedFiles recorded_files(const PreparedMove& move)
{
    ListedFiles files;
    for (const MovedItem& moved : move.items) {
        if (!moved.recorded.is_folder)
            files.emplace(moved.recorded.name, ListedFile{moved.recorded.stamp(), moved.recorded.settled});
    }
    return files;
}

Result<MoveLeftovers>
finish_prepared_move(RemoteFileOps& remote, const PreparedMove& move, const std::vector<RefusedItem>& refused)
{
    if (refused.empty())
        return finish_move(remote, move.source, move.items, move.destination);
    std::unordered_set<std::string_view> names;
    for (const RefusedItem& item : refused)
        names.insert(item.name);
    std::vector<MovedItem> moved;
    for (const MovedItem& item : move.items) {
        if (!names.contains(item.recorded.name))
            moved.push_back(item);
    }
    return finish_move(remote, move.source, moved, move.destination);
}

} // namespace core
