#include "core/text/natural_order.h"

#include "core/text/unicode_text.h"

#include <algorithm>

namespace core
{

std::vector<NaturalChunk> split_natural_chunks(std::string_view text)
{
    std::vector<NaturalChunk> chunks;
    const auto lower = to_lower_full(decode_utf8(text));
    for (const char32_t c : lower) {
        const bool digit = c >= U'0' && c <= U'9';
        if (chunks.empty() || chunks.back().digits != digit)
            chunks.push_back({digit, {}});
        chunks.back().text += encode_utf8(std::u32string_view(&c, 1));
    }
    return chunks;
}

namespace
{

std::strong_ordering compare_chunks(const NaturalChunk& a, const NaturalChunk& b)
{
    if (a.digits && b.digits) {
        const std::string_view x =
            std::string_view(a.text).substr(std::min(a.text.find_first_not_of('0'), a.text.size()));
        const std::string_view y =
            std::string_view(b.text).substr(std::min(b.text.find_first_not_of('0'), b.text.size()));
        if (x.size() != y.size())
            return x.size() <=> y.size();
        return x.compare(y) <=> 0;
    }
    // Byte order of UTF-8 text; std::string compares chars, which may be signed.
    const auto& x = a.text;
    const auto& y = b.text;
    const auto common = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto p = static_cast<unsigned char>(x[i]);
        const auto q = static_cast<unsigned char>(y[i]);
        if (p != q)
            return p <=> q;
    }
    return x.size() <=> y.size();
}

} // namespace

std::strong_ordering natural_compare(std::string_view a, std::string_view b)
{
    return natural_compare_chunks(split_natural_chunks(a), split_natural_chunks(b));
}

std::strong_ordering natural_compare_chunks(const std::vector<NaturalChunk>& left,
    const std::vector<NaturalChunk>& right)
{
    const auto common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (const auto order = compare_chunks(left[i], right[i]); order != 0)
            return order;
    }
    return left.size() <=> right.size();
}

} // namespace core
