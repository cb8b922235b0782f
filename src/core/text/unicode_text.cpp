#include "core/text/unicode_text.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <wctype.h>
#if !defined(_WIN32)
#include <locale.h>
#endif

namespace core
{

namespace
{

constexpr char32_t replacement = 0xFFFD;

struct Step {
    char32_t value = 0;
    std::size_t length = 1; // bytes read; on a malformed sequence, its maximal invalid subpart
    bool ok = false;
};

// One UTF-8 sequence at `i` (i < text.size()). The ranges of the second byte rule out overlong forms, surrogates
// and values past U+10FFFF.
Step decode_step(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t needed = 0;
    char32_t value = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {};
    }
    std::size_t j = i + 1;
    for (std::size_t k = 0; k < needed; ++k) {
        const auto next = j < text.size() ? static_cast<unsigned char>(text[j]) : 0;
        if (j >= text.size() || next < low || next > high)
            return {0, j - i, false};
        value = (value << 6) | (next & 0x3F);
        ++j;
        low = 0x80;
        high = 0xBF;
    }
    return {value, j - i, true};
}

void append_utf8(std::string& out, char32_t c)
{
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

#if !defined(_WIN32)
// Character classes come from the C.UTF-8 locale, which carries the full Unicode tables whatever locale the
// process runs under.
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

char32_t lower_wide(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (!wide_ok(c))
        return c;
#if defined(_WIN32)
    return static_cast<char32_t>(towlower(static_cast<wint_t>(c)));
#else
    const locale_t l = utf8_locale();
    return l ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), l)) : c;
#endif
}

char32_t upper_wide(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (!wide_ok(c))
        return c;
#if defined(_WIN32)
    return static_cast<char32_t>(towupper(static_cast<wint_t>(c)));
#else
    const locale_t l = utf8_locale();
    return l ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), l)) : c;
#endif
}

#if defined(_WIN32)
#define ZORVIK_WIDE_CLASS(c, name) (wide_ok(c) && name(static_cast<wint_t>(c)) != 0)
#else
#define ZORVIK_WIDE_CLASS(c, name) (wide_ok(c) && utf8_locale() && name##_l(static_cast<wint_t>(c), utf8_locale()) != 0)
#endif

} // namespace

std::string utf8_lossy(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t valid_from = 0; // start of the valid run not yet copied, so valid text is copied in bulk
    std::size_t i = 0;
    while (i < bytes.size()) {
        const Step step = decode_step(bytes, i);
        if (!step.ok) {
            out.append(bytes.substr(valid_from, i - valid_from));
            out.append("\xEF\xBF\xBD");
            valid_from = i + step.length;
        }
        i += step.length;
    }
    out.append(bytes.substr(valid_from));
    return out;
}

bool is_valid_utf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const Step step = decode_step(bytes, i);
        if (!step.ok)
            return false;
        i += step.length;
    }
    return true;
}

std::u32string decode_utf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Step step = decode_step(text, i);
        out.push_back(step.ok ? step.value : replacement);
        i += step.ok ? step.length : 1;
    }
    return out;
}

std::string encode_utf8(std::u32string_view code_points)
{
    std::string out;
    out.reserve(code_points.size());
    for (const char32_t c : code_points)
        append_utf8(out, c);
    return out;
}

bool is_control_char(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool is_bidi_control(char32_t c)
{
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool is_white_space(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string trim_unicode(std::string_view text)
{
    const std::u32string points = decode_utf8(text);
    std::size_t begin = 0;
    std::size_t end = points.size();
    while (begin < end && is_white_space(points[begin]))
        ++begin;
    while (end > begin && is_white_space(points[end - 1]))
        --end;
    if (begin == 0 && end == points.size() && points.find(replacement) == std::u32string::npos)
        return std::string(text);
    return encode_utf8(std::u32string_view(points).substr(begin, end - begin));
}

std::vector<std::string> split_white_space(std::string_view text)
{
    std::vector<std::string> words;
    std::u32string word;
    for (const char32_t c : decode_utf8(utf8_lossy(text))) {
        if (is_white_space(c)) {
            if (!word.empty())
                words.push_back(encode_utf8(word));
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty())
        words.push_back(encode_utf8(word));
    return words;
}

std::string one_line_text(std::string_view text, std::size_t limit)
{
    std::u32string joined;
    bool pending_blank = false;
    for (const char32_t c : decode_utf8(utf8_lossy(text))) {
        if (is_white_space(c)) {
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
    return encode_utf8(joined);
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

namespace
{

constexpr char32_t capital_sigma = 0x03a3;
constexpr char32_t final_sigma = 0x03c2;

bool is_cased(char32_t c)
{
    return is_lower_letter(c) || is_upper_letter(c) || lower_wide(c) != c || upper_wide(c) != c;
}

// The marks and word-inner punctuation the standard skips when it looks for a word's neighbouring letters.
bool is_case_ignorable(char32_t c)
{
    switch (c) {
    case 0x27:
    case 0x2e:
    case 0x3a:
    case 0x5e:
    case 0x60:
    case 0xa8:
    case 0xad:
    case 0xaf:
    case 0xb4:
    case 0xb7:
    case 0xb8:
    case 0x2018:
    case 0x2019:
    case 0x2024:
    case 0x2027:
        return true;
    default:
        break;
    }
    return (c >= 0x0300 && c <= 0x036f) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x1ab0 && c <= 0x1aff)
        || (c >= 0x1dc0 && c <= 0x1dff) || (c >= 0x20d0 && c <= 0x20ff) || (c >= 0xfe20 && c <= 0xfe2f);
}

// A capital sigma ends a word when a letter comes before it and none follows (marks in between do not count).
bool ends_word(std::u32string_view text, std::size_t at)
{
    bool letter_before = false;
    for (std::size_t i = at; i-- > 0;) {
        if (is_case_ignorable(text[i]))
            continue;
        letter_before = is_cased(text[i]);
        break;
    }
    if (!letter_before)
        return false;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (is_case_ignorable(text[i]))
            continue;
        return !is_cased(text[i]);
    }
    return true;
}

} // namespace

std::u32string to_lower_full(std::u32string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == 0x0130)
            out += U"i\u0307"; // the one unconditional full mapping that differs from the simple one
        else if (c == capital_sigma && ends_word(text, i))
            out.push_back(final_sigma);
        else
            out.push_back(lower_wide(c));
    }
    return out;
}

std::string unicode_lower(std::string_view text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    });
    if (ascii)
        return ascii_lower(text);
    return encode_utf8(to_lower_full(decode_utf8(text)));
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
    const char32_t upper = upper_wide(c);
    return encode_utf8(std::u32string_view(&upper, 1));
}

bool is_lower_letter(char32_t c)
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z';
    return ZORVIK_WIDE_CLASS(c, iswlower);
}

bool is_upper_letter(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z';
    return ZORVIK_WIDE_CLASS(c, iswupper);
}

bool is_letter_or_number(char32_t c)
{
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return ZORVIK_WIDE_CLASS(c, iswalnum);
}

bool is_unicode_alphabetic(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return ZORVIK_WIDE_CLASS(c, iswalpha);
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
