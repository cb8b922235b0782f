#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// UTF-8 with every invalid byte sequence replaced by U+FFFD (one per maximal invalid subpart). Pure.
[[nodiscard]] std::string utf8_lossy(std::string_view bytes);

/// True when the bytes are valid UTF-8. Pure.
[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

/// The code points of valid UTF-8 (run utf8_lossy first on outside bytes). Pure.
[[nodiscard]] std::u32string code_points(std::string_view valid);

/// Code points as UTF-8. Pure.
[[nodiscard]] std::string from_code_points(std::u32string_view points);

/// The Unicode White_Space property. Pure.
[[nodiscard]] bool is_unicode_white_space(char32_t c);

/// Text on one line: runs of Unicode white space become single blanks, ends trimmed, at most `limit` characters.
[[nodiscard]] std::string one_line_text(std::string_view text, std::size_t limit);

/// The text without Unicode white space at either end. Pure.
[[nodiscard]] std::string trim_white_space(std::string_view text);

/// The words of a text between runs of Unicode white space. Pure.
[[nodiscard]] std::vector<std::string> split_white_space(std::string_view text);

} // namespace core
