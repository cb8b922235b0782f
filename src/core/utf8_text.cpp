#include "core/utf8_text.h"

namespace core
{

namespace
{

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::u32string code_points(std::string_view valid)
{
    std::u32string points;
    points.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size();) {
        const auto b = static_cast<unsigned char>(valid[i]);
        const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t k = 1; k < length && i + k < valid.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(valid[i + k]) & 0x3F);
        points.push_back(c);
        i += length;
    }
    return points;
}

bool is_unicode_white_space(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string utf8_lossy(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t valid_from = 0; // start of the valid run not yet copied, so valid text is copied in bulk
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t needed = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            needed = 2;
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            needed = 3;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        }
        std::size_t j = i + 1;
        bool valid = needed > 0;
        for (std::size_t k = 0; valid && k < needed; ++k) {
            if (j < size && data[j] >= low && data[j] <= high) {
                ++j;
                low = 0x80;
                high = 0xBF;
            } else {
                valid = false;
            }
        }
        if (!valid) {
            out.append(bytes.substr(valid_from, i - valid_from));
            out.append("\xEF\xBF\xBD");
            valid_from = j;
        }
        i = j;
    }
    out.append(bytes.substr(valid_from));
    return out;
}

std::string one_line_text(std::string_view text, std::size_t limit)
{
    std::u32string joined;
    bool pending_blank = false;
    for (const char32_t c : code_points(utf8_lossy(text))) {
        if (is_unicode_white_space(c)) {
            pending_blank = !joined.empty();
            continue;
        }
        if (pending_blank)
            joined.push_back(U' ');
        pending_blank = false;
        joined.push_back(c);
    }
    if (joined.size() > limit)
        joined.resize(limit);
    std::string out;
    for (const char32_t c : joined)
        append_utf8(out, c);
    return out;
}

std::string trim_white_space(std::string_view text)
{
    const std::u32string points = code_points(utf8_lossy(text));
    std::size_t begin = 0;
    std::size_t end = points.size();
    while (begin < end && is_unicode_white_space(points[begin]))
        ++begin;
    while (end > begin && is_unicode_white_space(points[end - 1]))
        --end;
    return from_code_points(std::u32string_view(points).substr(begin, end - begin));
}

std::vector<std::string> split_white_space(std::string_view text)
{
    std::vector<std::string> words;
    std::u32string word;
    for (const char32_t c : code_points(utf8_lossy(text))) {
        if (is_unicode_white_space(c)) {
            if (!word.empty())
                words.push_back(from_code_points(word));
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty())
        words.push_back(from_code_points(word));
    return words;
}

std::string from_code_points(std::u32string_view points)
{
    std::string out;
    for (const char32_t c : points)
        append_utf8(out, c);
    return out;
}

bool is_valid_utf8(std::string_view bytes)
{
    return utf8_lossy(bytes) == bytes;
}

} // namespace core
