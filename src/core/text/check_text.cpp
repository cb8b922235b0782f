#include "core/text/check_text.h"

namespace core
{

std::string_view trim_spaces(std::string_view text)
{
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string lower_ascii_text(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool split_key_value(std::string_view line, KeyValueLine& out)
{
    line = trim_spaces(line);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return false;
    out.key = lower_ascii_text(trim_spaces(line.substr(0, colon)));
    out.value = trim_spaces(line.substr(colon + 1));
    return true;
}

bool read_unsigned(std::string_view text, unsigned long long max, unsigned long long& out)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    unsigned long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        const auto digit = static_cast<unsigned long long>(c - '0');
        if (value > (max - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    out = value;
    return true;
}

} // namespace core
