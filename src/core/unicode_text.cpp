#include "core/unicode_text.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace core
{

namespace
{

constexpr char32_t replacement = 0xFFFD;

// Decodes one code point at `i`, advancing it; none (nullopt-like: returns false) on a malformed sequence.
bool decode_one(std::string_view text, std::size_t& i, char32_t& out)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        out = lead;
        ++i;
        return true;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return false;
    }
    if (i + length > text.size()) {
        ++i;
        return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += length;
    out = value;
    return true;
}

// glibc's C.UTF-8 carries the full Unicode character tables whatever locale the process runs under.
locale_t unicode_locale()
{
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

std::u32string decode_utf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        out.push_back(decode_one(text, i, c) ? c : replacement);
    }
    return out;
}

std::string encode_utf8(std::u32string_view code_points)
{
    std::string out;
    out.reserve(code_points.size());
    for (char32_t c : code_points) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = replacement;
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
    return out;
}

bool is_control_char(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool is_white_space(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u32string to_lower_full(std::u32string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    const locale_t locale = unicode_locale();
    for (const char32_t c : text) {
        if (c < 0x80) {
            out.push_back(c >= U'A' && c <= U'Z' ? c + 32 : c);
        } else if (c == 0x0130) {
            // The one unconditional full mapping that differs from the simple one: I with dot above.
            out += U"i\u0307";
        } else if (locale) {
            out.push_back(static_cast<char32_t>(::towlower_l(static_cast<wint_t>(c), locale)));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool is_lower_letter(char32_t c)
{
    const locale_t locale = unicode_locale();
    if (c < 0x80 || !locale)
        return c >= U'a' && c <= U'z';
    return ::iswlower_l(static_cast<wint_t>(c), locale) != 0;
}

bool is_upper_letter(char32_t c)
{
    const locale_t locale = unicode_locale();
    if (c < 0x80 || !locale)
        return c >= U'A' && c <= U'Z';
    return ::iswupper_l(static_cast<wint_t>(c), locale) != 0;
}

bool is_letter_or_number(char32_t c)
{
    const locale_t locale = unicode_locale();
    if (c < 0x80 || !locale)
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
    return ::iswalnum_l(static_cast<wint_t>(c), locale) != 0;
}

} // namespace core
