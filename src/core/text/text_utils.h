#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core
{

/// Up to `max_count` texts that are not empty once cleaned to `limit` characters, in order; lower-cased when
/// `lower` is set. The rule for a report's alerts and hardware addresses.
[[nodiscard]] std::vector<std::string>
collect_clean_texts(const std::vector<std::string>& texts, std::size_t limit, std::size_t max_count, bool lower);

/// The first text that reads as a dotted IPv4 address outside 0.0.0.0, 10/8, 127/8, 172.16/12, 192.168/16 and
/// 169.254/16; none when there is none.
[[nodiscard]] std::optional<std::string> first_public_ipv4(const std::vector<std::string>& texts);

/// The words (ASCII letters, digits, "_") of the text that begin with "NT_STATUS_" and are at least 10 long.
[[nodiscard]] std::vector<std::string> smb_status_split(std::string_view text);

/// Whether `name` exists as an entry of one of the folders. Reads the file system.
[[nodiscard]] bool exists_in_any_folder(std::string_view name, const std::vector<std::string>& folders);

/// For n from first + 1 to last, the first n texts joined with U+001F (the keys of the folders along a path).
[[nodiscard]] std::vector<std::string>
prefix_keys(const std::vector<std::string>& texts, std::size_t first, std::size_t last);

/// The value of the first line that begins with exactly `key` and "=" (lines split at line feeds, a carriage
/// return before the line feed dropped; a line is not trimmed before the match): the rest of the line with white
/// space trimmed, then double quotes and then single quotes removed from both ends; none when that leaves
/// nothing. Reads os-release style files. Pure.
[[nodiscard]] std::optional<std::string> split_key_value_line(std::string_view text, std::string_view key);

/// A whole number of 0 to 4294967295 written as decimal digits after an optional "+"; none for anything else
/// (empty, a sign alone, another character, too large). Pure.
[[nodiscard]] std::optional<std::uint32_t> parse_decimal_u32(std::string_view text);

/// Each byte string read as UTF-8 with invalid sequences replaced by U+FFFD.
[[nodiscard]] std::vector<std::string> lossy_texts(const std::vector<std::string>& byte_strings);

/// The decimal text of the first result that holds a number; none when none does.
template <class Number>
[[nodiscard]] std::optional<std::string> text_to_owned(const std::vector<std::optional<Number>>& results)
{
    for (const auto& result : results) {
        if (result)
            return std::to_string(*result);
    }
    return std::nullopt;
}

/// Inserts every pair in order; a later pair replaces the value of an earlier equal key.
template <class Key, class Value>
void insert_all_into_map(const std::vector<std::pair<Key, Value>>& pairs, std::map<Key, Value>& map)
{
    for (const auto& [key, value] : pairs)
        map.insert_or_assign(key, value);
}

} // namespace core
