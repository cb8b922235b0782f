#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// The text without ASCII white space at both ends. Pure.
[[nodiscard]] std::string_view trim_spaces(std::string_view text);

/// ASCII letters lower-cased, other bytes kept. Pure.
[[nodiscard]] std::string lower_ascii_text(std::string_view text);

/// The "key: value" pair of a line of netsh-style output: the key before the first colon, trimmed and lower-cased,
/// and the trimmed rest; none for a line without a colon. Pure.
struct KeyValueLine {
    std::string key;
    std::string_view value;
};
[[nodiscard]] bool split_key_value(std::string_view line, KeyValueLine& out);

/// Reads an unsigned decimal number (one leading "+" allowed, nothing else but digits) no larger than `max`. Pure.
[[nodiscard]] bool read_unsigned(std::string_view text, unsigned long long max, unsigned long long& out);

} // namespace core
