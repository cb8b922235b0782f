#include "core/sharing/transfers/paste_names.h"

#include <algorithm>

namespace core
{

std::string keep_both_name(std::string_view name, const std::vector<std::string>& taken)
{
    const auto is_taken = [&taken](const std::string& candidate) {
        return std::find(taken.begin(), taken.end(), candidate) != taken.end();
    };
    std::string whole(name);
    if (!is_taken(whole))
        return whole;
    const std::size_t dot = name.rfind('.');
    const bool split = dot != std::string_view::npos && dot != 0;
    const std::string stem(split ? name.substr(0, dot) : name);
    const std::string ending(split ? name.substr(dot) : std::string_view());
    std::string candidate = stem + " (copy)" + ending;
    for (unsigned n = 2; is_taken(candidate); ++n)
        candidate = stem + " (copy " + std::to_string(n) + ")" + ending;
    return candidate;
}

DestinationChoice
destination_name_for(const CopyItem& item, TakenNames& taken, const ClashAnswers& answers, bool same_place)
{
    const auto clash = std::find_if(taken.begin(), taken.end(), [&item](const CopyItem& entry) {
        return entry.name == item.name;
    });
    if (clash == taken.end()) {
        taken.push_back(item);
        return {false, item.name, DestinationMode::Free};
    }
    if (!same_place) {
        const auto answer = answers.find(item.name);
        if (answer != answers.end()) {
            if (answer->second == ClashAnswer::Skip)
                return {true, {}, DestinationMode::Free};
            if (answer->second == ClashAnswer::Replace && clash->is_folder == item.is_folder) {
                const DestinationMode mode = clash->is_folder ? DestinationMode::Merge : DestinationMode::Replace;
                taken.push_back(item);
                return {false, item.name, mode};
            }
        }
    }
    std::vector<std::string> names;
    names.reserve(taken.size());
    for (const CopyItem& entry : taken)
        names.push_back(entry.name);
    std::string fresh = keep_both_name(item.name, names);
    taken.push_back({fresh, item.is_folder});
    return {false, std::move(fresh), DestinationMode::Free};
}

} // namespace core
