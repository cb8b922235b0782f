#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// Two lower-case hex digits per byte, most significant first.
[[nodiscard]] std::string hex_text(std::span<const std::uint8_t> bytes);

/// The bytes of a hex text (either letter case); none for an odd length or a pair that is not two hex digits.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> decode_hex_text(std::string_view text);

} // namespace core
