#include "core/sharing/file_stamps.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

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

/// The count a file system's own time of last change is written as: a whole number, of any sign.
std::optional<std::int64_t> listed_count(std::string_view text)
{
    std::int64_t value = 0;
    if (text.empty())
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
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

bool may_be_same_content(const FileStamp& before, const FileStamp& now)
{
    if (before.size != now.size || before.written != now.written)
        return false;
    // Another file put at the name, however like the first in size and time.
    return !before.identity || !now.identity || *before.identity == *now.identity;
}

std::optional<WriteTime> listed_write_time(std::string_view modified)
{
    if (const auto second = whole_second_of(modified))
        return WriteTime{*second * 1'000'000'000, WritePrecision::WholeSeconds};
    if (const auto count = listed_count(modified))
        return WriteTime{*count, WritePrecision::Fine};
    return std::nullopt;
}

SteadyTime settled_from(const ListingClock& clock, SteadyTime listed, const std::optional<WriteTime>& written)
{
    if (!written || written->precision != WritePrecision::WholeSeconds)
        return {};
    const std::int64_t second = written->nanoseconds / 1'000'000'000;
    // The file's own time was shown at `listed`: that computer's clock had reached its second.
    const SteadyTime at_latest = listed + std::chrono::seconds(1);
    if (!clock.newest)
        return at_latest;
    // How far the file's second still ran past the clock's newest one, kept small: years apart say only "over" or
    // "to come".
    const std::int64_t to_run = std::clamp<std::int64_t>(second + 1 - *clock.newest, -1, 2);
    return std::min(clock.answered + std::chrono::seconds(to_run), at_latest);
}

} // namespace core
