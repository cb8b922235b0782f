#include "core/text/peer_text.h"

#include "core/text/unicode_text.h"

#include <algorithm>

namespace core
{

std::string clean_peer_text(std::string_view text, std::size_t limit)
{
    auto chars = decode_utf8(text);
    // Direction controls would let a name read as another name.
    std::erase_if(chars, [](char32_t c) {
        return is_control_char(c) || is_bidi_control(c);
    });
    const auto first = std::find_if_not(chars.begin(), chars.end(), is_white_space);
    const auto last = std::find_if_not(chars.rbegin(), std::make_reverse_iterator(first), is_white_space).base();
    const auto count = std::min(static_cast<std::size_t>(last - first), limit);
    return encode_utf8(std::u32string(first, first + static_cast<std::ptrdiff_t>(count)));
}

} // namespace core
