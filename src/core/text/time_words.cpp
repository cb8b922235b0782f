#include "core/text/time_words.h"

namespace core
{

namespace
{

constexpr std::uint64_t minute = 60;
constexpr std::uint64_t hour = 3600;
constexpr std::uint64_t day = 86400;

} // namespace

std::string time_ago_text(std::uint64_t seconds)
{
    if (seconds < minute)
        return "just now";
    if (seconds < hour)
        return std::to_string(seconds / minute) + " min ago";
    if (seconds < 2 * hour)
        return "1 hour ago";
    if (seconds < day)
        return std::to_string(seconds / hour) + " hours ago";
    if (seconds < 2 * day)
        return "1 day ago";
    return std::to_string(seconds / day) + " days ago";
}

std::string duration_text(std::uint64_t seconds)
{
    if (seconds < minute)
        return "under a minute";
    if (seconds < hour)
        return std::to_string(seconds / minute) + " min";
    if (seconds < day)
        return std::to_string(seconds / hour) + " h " + std::to_string(seconds % hour / minute) + " min";
    return std::to_string(seconds / day) + " days " + std::to_string(seconds % day / hour) + " h";
}

} // namespace core
