#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// Appends two lower-case hex digits per byte, most significant first, no separator.
void append_hex_lower(std::string& out, const std::uint8_t* data, std::size_t size);

/// Lower-case hex text of bytes.
[[nodiscard]] std::string hex_lower(std::span<const std::uint8_t> bytes);

/// The value of one hex digit (0-9, a-f, A-F); none for any other character.
[[nodiscard]] std::optional<std::uint8_t> hex_digit_value(char c);

/// The byte of the two hex digits at `position`; none when either is not a hex digit or the text ends first.
[[nodiscard]] std::optional<std::uint8_t> hex_pair_value(std::string_view text, std::size_t position);

/// The bytes of hex text (either case); none for odd length or a pair that is not two hex digits.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> hex_decode(std::string_view text);

/// How many digits `random_hex` gives.
inline constexpr std::size_t random_hex_length = 16;

/// Sixty-four random bits as 16 lower-case hex digits, from a generator of the calling thread seeded from the
/// system's random source: fresh names and marks, never secrets. Thread-safe.
[[nodiscard]] std::string random_hex();

} // namespace core
