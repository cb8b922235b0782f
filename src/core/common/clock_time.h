#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace core
{

/// Minutes of the day of an "H:M" clock time (trimmed; each side an unsigned decimal with an optional "+" that
/// fits 16 bits; hours below 24, minutes below 60); none when not valid. Thread-safe.
[[nodiscard]] std::optional<std::uint32_t> parse_clock_time(std::string_view text);

/// True for two valid clock times joined by the first "-" of the text ("21:00-07:00", "9:5 - 23:59").
[[nodiscard]] bool is_valid_time_range(std::string_view text);

} // namespace core
