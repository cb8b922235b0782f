#pragma once

#include <string>
#include <string_view>

namespace core
{

/// The code points of a UTF-8 text; a malformed byte reads as U+FFFD. Thread-safe.
[[nodiscard]] std::u32string decode_utf8(std::string_view text);

/// The UTF-8 text of code points (surrogates and values past U+10FFFF become U+FFFD).
[[nodiscard]] std::string encode_utf8(std::u32string_view code_points);

/// Code points below U+0020 or from U+007F to U+009F.
[[nodiscard]] bool is_control_char(char32_t c);

/// The Unicode White_Space property.
[[nodiscard]] bool is_white_space(char32_t c);

/// The full Unicode lower-case mapping of a text (a character may become several).
[[nodiscard]] std::u32string to_lower_full(std::u32string_view text);

/// Unicode letter tests (any script); thread-safe.
[[nodiscard]] bool is_lower_letter(char32_t c);
/// True for upper-case and title-case letters.
[[nodiscard]] bool is_upper_letter(char32_t c);
/// True for letters and numbers of any script.
[[nodiscard]] bool is_letter_or_number(char32_t c);

} // namespace core
