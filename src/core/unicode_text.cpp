#include "core/unicode_text.h"

#include <algorithm>
#include <cwctype>
#include <wctype.h>
#if !defined(_WIN32)
#include <locale.h>
#endif

namespace core
{

namespace
{

#if !defined(_WIN32)
// Character classes come from the C.UTF-8 locale, so they do not depend on the user's locale settings.
locale_t utf8_locale()
{
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!l)
            l = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
        return l;
    }();
    return locale;
}
#endif

bool wide_ok(char32_t c)
{
    // wchar_t is 16 bits on Windows: code points beyond the BMP are left to the ASCII defaults there.
    return sizeof(wchar_t) >= 4 || c < 0x10000;
}

wint_t lower_wide(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? static_cast<wint_t>(c + 32) : static_cast<wint_t>(c);
    if (!wide_ok(c))
        return static_cast<wint_t>(c);
#if defined(_WIN32)
    return towlower(static_cast<wint_t>(c));
#else
    const locale_t l = utf8_locale();
    return l ? towlower_l(static_cast<wint_t>(c), l) : static_cast<wint_t>(c);
#endif
}

wint_t upper_wide(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? static_cast<wint_t>(c - 32) : static_cast<wint_t>(c);
    if (!wide_ok(c))
        return static_cast<wint_t>(c);
#if defined(_WIN32)
    return towupper(static_cast<wint_t>(c));
#else
    const locale_t l = utf8_locale();
    return l ? towupper_l(static_cast<wint_t>(c), l) : static_cast<wint_t>(c);
#endif
}

template <class Test>
bool wide_class(char32_t c, Test test)
{
    if (!wide_ok(c))
        return false;
    return test(static_cast<wint_t>(c));
}

} // namespace

std::u32string utf8_to_code_points(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t c = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        if (b >= 0xc2 && b <= 0xdf) {
            length = 2;
            c = b & 0x1f;
        } else if (b >= 0xe0 && b <= 0xef) {
            length = 3;
            c = b & 0x0f;
        } else if (b >= 0xf0 && b <= 0xf4) {
            length = 4;
            c = b & 0x07;
        }
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (next & 0x3f);
        }
        if (ok
            && ((length == 3 && (c < 0x800 || (c >= 0xd800 && c <= 0xdfff)))
                || (length == 4 && (c < 0x10000 || c > 0x10ffff))))
            ok = false;
        if (!ok) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string code_points_to_utf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xc0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        }
    }
    return out;
}

bool is_unicode_whitespace(char32_t c)
{
    switch (c) {
    case 0x09:
    case 0x0a:
    case 0x0b:
    case 0x0c:
    case 0x0d:
    case 0x20:
    case 0x85:
    case 0xa0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202f:
    case 0x205f:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200a;
    }
}

std::string trim_unicode(std::string_view text)
{
    const std::u32string points = utf8_to_code_points(text);
    std::size_t begin = 0;
    std::size_t end = points.size();
    while (begin < end && is_unicode_whitespace(points[begin]))
        ++begin;
    while (end > begin && is_unicode_whitespace(points[end - 1]))
        --end;
    if (begin == 0 && end == points.size() && points.find(0xfffd) == std::u32string::npos)
        return std::string(text);
    return code_points_to_utf8(std::u32string_view(points).substr(begin, end - begin));
}

std::string_view trim_ascii(std::string_view text)
{
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string unicode_lower(std::string_view text)
{
    bool ascii = std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    });
    if (ascii)
        return ascii_lower(text);
    std::u32string out;
    for (char32_t c : utf8_to_code_points(text)) {
        if (c == 0x130) {
            out += U"i\u0307";
            continue;
        }
        out.push_back(static_cast<char32_t>(lower_wide(c)));
    }
    return code_points_to_utf8(out);
}

std::string unicode_upper_char(char32_t c)
{
    switch (c) {
    case 0xdf:
        return "SS";
    case 0xfb00:
        return "FF";
    case 0xfb01:
        return "FI";
    case 0xfb02:
        return "FL";
    case 0xfb03:
        return "FFI";
    case 0xfb04:
        return "FFL";
    case 0xfb05:
    case 0xfb06:
        return "ST";
    default:
        break;
    }
    const char32_t upper = static_cast<char32_t>(upper_wide(c));
    return code_points_to_utf8(std::u32string_view(&upper, 1));
}

bool is_unicode_alphanumeric(char32_t c)
{
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
#if defined(_WIN32)
    return wide_class(c, [](wint_t w) {
        return iswalnum(w) != 0;
    });
#else
    const locale_t l = utf8_locale();
    return l && wide_class(c, [l](wint_t w) {
        return iswalnum_l(w, l) != 0;
    });
#endif
}

bool is_unicode_alphabetic(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
#if defined(_WIN32)
    return wide_class(c, [](wint_t w) {
        return iswalpha(w) != 0;
    });
#else
    const locale_t l = utf8_locale();
    return l && wide_class(c, [l](wint_t w) {
        return iswalpha_l(w, l) != 0;
    });
#endif
}

bool is_unicode_uppercase(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z';
#if defined(_WIN32)
    return wide_class(c, [](wint_t w) {
        return iswupper(w) != 0;
    });
#else
    const locale_t l = utf8_locale();
    return l && wide_class(c, [l](wint_t w) {
        return iswupper_l(w, l) != 0;
    });
#endif
}

bool is_unicode_lowercase(char32_t c)
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z';
#if defined(_WIN32)
    return wide_class(c, [](wint_t w) {
        return iswlower(w) != 0;
    });
#else
    const locale_t l = utf8_locale();
    return l && wide_class(c, [l](wint_t w) {
        return iswlower_l(w, l) != 0;
    });
#endif
}

std::string ascii_lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return out;
}

std::string ascii_upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return out;
}

bool equals_ignore_ascii_case(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ascii_lower(a) == ascii_lower(b);
}

} // namespace core
