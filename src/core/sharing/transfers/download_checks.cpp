#include "core/sharing/transfers/download_checks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>

namespace core
{

namespace
{

/// The number `text` holds whole, of at most `digits` digits.
std::optional<int> listed_number(std::string_view text, std::size_t digits)
{
    int value = 0;
    if (text.empty() || text.size() > digits)
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

/// The words of `text` between blanks, as many as `words` holds; false when it holds another number of them.
template <std::size_t count>
bool split_words(std::string_view text, std::array<std::string_view, count>& words)
{
    std::size_t found = 0;
    while (!text.empty()) {
        const std::size_t begin = text.find_first_not_of(' ');
        if (begin == std::string_view::npos)
            break;
        text.remove_prefix(begin);
        const std::size_t end = std::min(text.find(' '), text.size());
        if (found == count)
            return false;
        words[found++] = text.substr(0, end);
        text.remove_prefix(end);
    }
    return found == count;
}

} // namespace

std::optional<std::int64_t> whole_second_of(std::string_view modified)
{
    // "Wed Dec 16 01:12:51 2026": the day of the week, the month, the day, the time and the year.
    std::array<std::string_view, 5> words;
    if (!split_words(modified, words) || words[0].size() != 3 || words[3].size() != 8 || words[3][2] != ':'
        || words[3][5] != ':')
        return std::nullopt;
    static constexpr std::array<std::string_view, 12>
        months{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto month = std::find(months.begin(), months.end(), words[1]);
    const auto day = listed_number(words[2], 2);
    const auto hours = listed_number(words[3].substr(0, 2), 2);
    const auto minutes = listed_number(words[3].substr(3, 2), 2);
    const auto seconds = listed_number(words[3].substr(6, 2), 2);
    const auto year = listed_number(words[4], 4);
    if (month == months.end() || !day || !hours || !minutes || !seconds || !year || *hours > 23 || *minutes > 59
        || *seconds > 60)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year),
        std::chrono::month(static_cast<unsigned>(month - months.begin() + 1)),
        std::chrono::day(static_cast<unsigned>(*day))};
    if (!date.ok())
        return std::nullopt;
    const std::chrono::seconds since = std::chrono::sys_days(date).time_since_epoch() + std::chrono::hours(*hours)
        + std::chrono::minutes(*minutes) + std::chrono::seconds(*seconds);
    return since.count();
}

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
    const auto second = whole_second_of(modified);
    if (!second)
        return {};
    // The file's own time was shown at `listed`: that computer's clock had reached its second.
    const SteadyTime at_latest = listed + std::chrono::seconds(1);
    if (!clock.newest)
        return at_latest;
    // How far the file's second still ran past the clock's newest one, kept small: years apart say only "over" or
    // "to come".
    const std::int64_t to_run = std::clamp<std::int64_t>(*second + 1 - *clock.newest, -1, 2);
    return std::min(clock.answered + std::chrono::seconds(to_run), at_latest);
}

ListedFiles listed_files_of(const std::vector<FolderItem>& items, const ListingClock& listing)
{
    ListedFiles files;
    for (const FolderItem& item : items) {
        if (!item.is_folder)
            files.emplace(item.name,
                ListedFile{item.size, item.modified, settled_from(listing, listing.answered, item.modified)});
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
            && (found->second->is_folder || found->second->size != before.size
                || found->second->modified != before.modified));
    }
    return {std::move(changed), {}};
}

} // namespace core
