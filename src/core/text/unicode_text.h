#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// UTF-8 with every invalid byte sequence replaced by U+FFFD (one per maximal invalid subpart). Pure.
[[nodiscard]] std::string utf8_lossy(std::string_view bytes);

/// True when the bytes are valid UTF-8. Pure.
[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

/// The code points of a UTF-8 text; each byte of a malformed sequence reads as U+FFFD. Thread-safe.
[[nodiscard]] std::u32string decode_utf8(std::string_view text);

/// The UTF-8 text of code points (surrogates and values past U+10FFFF become U+FFFD).
[[nodiscard]] std::string encode_utf8(std::u32string_view code_points);

/// Code points below U+0020 or from U+007F to U+009F.
[[nodiscard]] bool is_control_char(char32_t c);

/// The bidirectional marks, embeddings, overrides and isolates (U+200E, U+200F, U+061C, U+202A to U+202E, U+2066 to
/// U+2069), which make the text around them read in another order than it is written.
[[nodiscard]] bool is_bidi_control(char32_t c);

/// The Unicode White_Space property.
[[nodiscard]] bool is_white_space(char32_t c);

/// The text without Unicode white space at both ends (decoded as decode_utf8 does).
[[nodiscard]] std::string trim_unicode(std::string_view text);

/// The words of a text between runs of Unicode white space; invalid bytes as utf8_lossy reads them. Pure.
[[nodiscard]] std::vector<std::string> split_white_space(std::string_view text);

/// Text on one line: runs of Unicode white space become single blanks, ends trimmed, at most `limit` characters.
[[nodiscard]] std::string one_line_text(std::string_view text, std::size_t limit);

/// The text without ASCII white space (space, tab, line feed, form feed, carriage return) at both ends.
[[nodiscard]] std::string_view trim_ascii(std::string_view text);

/// The full Unicode lower-case mapping of a text (a character may become several, as U+0130 does; a capital sigma
/// that ends a word becomes the final sigma).
[[nodiscard]] std::u32string to_lower_full(std::u32string_view text);

/// to_lower_full over UTF-8 text.
[[nodiscard]] std::string unicode_lower(std::string_view text);

/// Upper-case form of one code point as UTF-8 (Unicode case mapping, with the one-to-many mappings of the sharp s
/// and the Latin ligatures).
[[nodiscard]] std::string unicode_upper_char(char32_t c);

/// Unicode letter tests (any script); thread-safe.
[[nodiscard]] bool is_lower_letter(char32_t c);
/// True for upper-case and title-case letters.
[[nodiscard]] bool is_upper_letter(char32_t c);
/// True for letters and numbers of any script.
[[nodiscard]] bool is_letter_or_number(char32_t c);
/// True for letters of any script.
[[nodiscard]] bool is_unicode_alphabetic(char32_t c);

/// ASCII-only lower-casing; other bytes unchanged.
[[nodiscard]] std::string ascii_lower(std::string_view text);
/// ASCII-only upper-casing; other bytes unchanged.
[[nodiscard]] std::string ascii_upper(std::string_view text);
/// Equal when ASCII letters are compared without case.
[[nodiscard]] bool equals_ignore_ascii_case(std::string_view a, std::string_view b);

} // namespace core
