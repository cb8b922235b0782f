#include "core/sharing/transfers/download_checks.h"

#include <algorithm>
#include <unordered_map>

namespace core
{

ListingClock listing_clock_of(const std::vector<FolderItem>& items,
    const std::vector<std::string>& folder_times,
    SteadyTime answered,
    std::chrono::system_clock::time_point this_computer_now)
{
    const std::int64_t latest_believed =
        std::chrono::duration_cast<std::chrono::seconds>((this_computer_now + far_ahead).time_since_epoch()).count();
    ListingClock clock{answered, std::nullopt};
    const auto count = [&](std::string_view modified) {
        const auto second = whole_second_of(modified);
        if (second && *second <= latest_believed && (!clock.newest || *second > *clock.newest))
            clock.newest = second;
    };
    for (const FolderItem& item : items)
        count(item.modified);
    for (const std::string& modified : folder_times)
        count(modified);
    return clock;
}

ListingClock listing_clock_now(const std::vector<FolderItem>& items, const std::vector<std::string>& folder_times)
{
    return listing_clock_of(items, folder_times, std::chrono::steady_clock::now(), std::chrono::system_clock::now());
}

ListingClock later_clock(const ListingClock& one, const ListingClock& other)
{
    if (!one.newest || !other.newest)
        return one.newest ? one : other;
    // The clock there at a moment here: its newest second, and the time since that listing's answer.
    const auto reading = [](const ListingClock& clock) {
        return std::chrono::seconds(*clock.newest) - clock.answered.time_since_epoch();
    };
    return reading(other) > reading(one) ? other : one;
}

SteadyTime settled_from(const ListingClock& clock, SteadyTime listed, std::string_view modified)
{
    return settled_from(clock, listed, listed_write_time(modified));
}

ListedFiles listed_files_of(const std::vector<FolderItem>& items, const ListingClock& listing)
{
    ListedFiles files;
    for (const FolderItem& item : items) {
        if (!item.is_folder)
            files.emplace(item.name, ListedFile{item.stamp(), settled_from(listing, listing.answered, item.modified)});
    }
    return files;
}

Result<std::vector<bool>> changed_on_their_way(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<std::pair<std::string, ListedFile>>& came)
{
    // One listing for the whole folder, however many files came: a look at each would cost a request each.
    const Result<std::vector<FolderItem>> now = remote.list(folder);
    if (!now.ok())
        return failed_like<std::vector<bool>>(now);
    std::unordered_map<std::string_view, const FolderItem*> shown;
    shown.reserve(now.value->size());
    for (const FolderItem& item : *now.value)
        shown.emplace(item.name, &item);
    std::vector<bool> changed;
    changed.reserve(came.size());
    for (const auto& [name, before] : came) {
        const auto found = shown.find(name);
        // Written to, grown or cut, or another item under its name; a time put back still leaves the size moved.
        changed.push_back(found != shown.end()
            && (found->second->is_folder || !may_be_same_content(before.stamp, found->second->stamp())));
    }
    return {std::move(changed), {}};
}

} // namespace core
