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

} // namespace core
