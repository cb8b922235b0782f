#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// One entry of a help document: kind 0 a paragraph, 1 a heading, 2 a bullet line.
struct HelpEntry {
    int kind = 0;
    std::string_view text;
};

struct HelpDocument {
    std::string_view id;
    std::string_view title;
    std::vector<HelpEntry> entries;
};

/// One laid-out entry: its wrapped lines joined by line breaks, where it starts, how tall it is, its kind.
struct HelpRow {
    std::string text;
    int top = 0;
    int height = 0;
    int kind = 0;

    bool operator==(const HelpRow&) const = default;
};

struct HelpLayout {
    std::vector<HelpRow> rows;
    int height = 0;
};

/// The built-in document "guide", "thanks" or "eula"; none for any other id. Pure.
[[nodiscard]] std::optional<HelpDocument> help_document(std::string_view id);

/// Cuts a text at its line breaks and fills each piece's words greedily into lines of at most `width` characters;
/// a longer word stands alone, uncut; every piece gives at least one line. Pure.
[[nodiscard]] std::vector<std::string> split_text_lines(std::string_view text, std::size_t width);

/// Places the entries one under the other: paragraphs 19 px a line then 10 px, headings 22 px a line with 8 px
/// before (not the first entry) and 4 px after, bullets 19 px a line then 5 px. Pure.
[[nodiscard]] HelpLayout layout_help_text(const std::vector<HelpEntry>& entries);

} // namespace core
