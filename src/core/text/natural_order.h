#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// One run of a text cut for natural ordering: all ASCII digits, or no ASCII digit.
struct NaturalChunk {
    bool digits = false;
    std::string text;

    bool operator==(const NaturalChunk&) const = default;
};

/// The lower-cased text cut into runs of ASCII digits and runs of other characters.
[[nodiscard]] std::vector<NaturalChunk> split_natural_chunks(std::string_view text);

/// The order of every sorted name list: case-blind, numbers by value; texts differing only in case or leading
/// zeros are equal. Thread-safe.
[[nodiscard]] std::strong_ordering natural_compare(std::string_view a, std::string_view b);

/// natural_compare of two texts already cut with split_natural_chunks, for sorting many texts without cutting each
/// one again at every comparison.
[[nodiscard]] std::strong_ordering natural_compare_chunks(const std::vector<NaturalChunk>& left,
    const std::vector<NaturalChunk>& right);

} // namespace core
