#include "core/common/clock_time.h"

#include "core/text/unicode_text.h"

#include <algorithm>

namespace core
{

namespace
{

std::optional<std::uint32_t> parse_u16(std::u32string_view text)
{
    if (!text.empty() && text.front() == U'+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char32_t c : text) {
        if (c < U'0' || c > U'9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - U'0');
        if (value > 0xFFFF)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::uint32_t> parse_clock_time(std::string_view text)
{
    const auto chars = decode_utf8(text);
    const auto first = std::find_if_not(chars.begin(), chars.end(), is_white_space);
    const auto last = std::find_if_not(chars.rbegin(), std::make_reverse_iterator(first), is_white_space).base();
    const std::u32string trimmed(first, last);
    const auto colon = trimmed.find(U':');
    if (colon == std::u32string::npos)
        return std::nullopt;
    const auto hours = parse_u16(std::u32string_view(trimmed).substr(0, colon));
    const auto minutes = parse_u16(std::u32string_view(trimmed).substr(colon + 1));
    if (!hours || !minutes || *hours >= 24 || *minutes >= 60)
        return std::nullopt;
    return *hours * 60 + *minutes;
}

bool is_valid_time_range(std::string_view text)
{
    const auto dash = text.find('-');
    if (dash == std::string_view::npos)
        return false;
    return parse_clock_time(text.substr(0, dash)) && parse_clock_time(text.substr(dash + 1));
}

} // namespace core
