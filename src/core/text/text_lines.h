#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace core
{

/// What becomes of the carriage return before a line feed (CR LF line ends).
enum class CarriageReturns : std::uint8_t {
    drop,
    keep,
};

/// The lines of a text (a tool's output, a file): split at line feeds, each losing one carriage return at its end
/// unless told to keep it; what follows the last line feed is a line only when something is left of it. Pure.
[[nodiscard]] std::vector<std::string_view> text_lines(std::string_view text,
    CarriageReturns carriage_returns = CarriageReturns::drop);

} // namespace core
