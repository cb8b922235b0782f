#pragma once

#include <string>
#include <string_view>

namespace core
{

/// UTF-8 text to code points; each byte of an invalid sequence gives U+FFFD.
[[nodiscard]] std::u32string utf8_to_code_points(std::string_view text);

/// Code points to UTF-8.
[[nodiscard]] std::string code_points_to_utf8(std::u32string_view text);

/// The Unicode White_Space property.
[[nodiscard]] bool is_unicode_whitespace(char32_t c);

/// The text without Unicode white space at both ends.
[[nodiscard]] std::string trim_unicode(std::string_view text);

/// The text without ASCII white space (space, tab, line feed, form feed, carriage return) at both ends.
[[nodiscard]] std::string_view trim_ascii(std::string_view text);

/// Lower-case form of a UTF-8 text (Unicode case mapping, with the one-to-many mapping of U+0130).
[[nodiscard]] std::string unicode_lower(std::string_view text);

/// Upper-case form of one code point as UTF-8 (Unicode case mapping, with the one-to-many mappings of the sharp s
/// and the Latin ligatures).
[[nodiscard]] std::string unicode_upper_char(char32_t c);

/// Letter or number character of any script.
[[nodiscard]] bool is_unicode_alphanumeric(char32_t c);
[[nodiscard]] bool is_unicode_alphabetic(char32_t c);
[[nodiscard]] bool is_unicode_uppercase(char32_t c);
[[nodiscard]] bool is_unicode_lowercase(char32_t c);

/// ASCII-only lower-casing; other bytes unchanged.
[[nodiscard]] std::string ascii_lower(std::string_view text);
/// ASCII-only upper-casing; other bytes unchanged.
[[nodiscard]] std::string ascii_upper(std::string_view text);
/// Equal when ASCII letters are compared without case.
[[nodiscard]] bool equals_ignore_ascii_case(std::string_view a, std::string_view b);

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
