#include "core/network/vendor.h"

#include "core/network/vendor_registry_data.h"
#include "core/text/hex_text.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace core
{

namespace
{

constexpr std::array<std::string_view, 32> company_form_words = {
    "inc",
    "inc.",
    "ltd",
    "ltd.",
    "llc",
    "corp",
    "corp.",
    "corporation",
    "co",
    "co.",
    "company",
    "limited",
    "gmbh",
    "ag",
    "sa",
    "bv",
    "oy",
    "ab",
    "s.a.",
    "plc",
    "pty",
    "technologies",
    "technology",
    "electronics",
    "international",
    "industries",
    "group",
    "holdings",
    "systems",
    "communications",
    "(shenzhen)",
    "&",
};

std::optional<std::uint64_t> mac_value(std::string_view mac)
{
    if (!is_hex_mac_text(mac))
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t part = 0; part < 6; ++part)
        value = (value << 8) | static_cast<std::uint64_t>(*hex_pair_value(mac, part * 3));
    return value;
}

std::optional<std::string_view> find_in(std::span<const std::uint64_t> table, std::uint64_t prefix)
{
    const std::uint64_t low = prefix << 24;
    const auto found = std::lower_bound(table.begin(), table.end(), low);
    if (found == table.end() || (*found >> 24) != prefix)
        return std::nullopt;
    const auto chunk = static_cast<std::size_t>((*found >> 16) & 0xff);
    const auto offset = static_cast<std::size_t>(*found & 0xffff);
    return std::string_view(vendor_data::pools[chunk] + offset);
}

bool is_company_form(std::string_view word)
{
    const std::string lower = unicode_lower(word);
    return std::find(company_form_words.begin(), company_form_words.end(), lower) != company_form_words.end();
}

} // namespace

bool is_hex_mac_text(std::string_view text)
{
    if (text.size() != 17)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool ok = (i % 3 == 2) ? text[i] == ':' : hex_digit_value(text[i]).has_value();
        if (!ok)
            return false;
    }
    return true;
}

bool is_private_mac(std::string_view mac)
{
    if (!is_hex_mac_text(mac))
        return false;
    return (*hex_digit_value(mac[1]) & 0x2) != 0;
}

std::optional<std::string_view> registry_organisation(std::string_view mac)
{
    const auto value = mac_value(mac);
    if (!value)
        return std::nullopt;
    using namespace vendor_data;
    if (auto name = find_in({vendor_ma_s, vendor_ma_s_count}, *value >> 12))
        return name;
    if (auto name = find_in({vendor_ma_m, vendor_ma_m_count}, *value >> 20))
        return name;
    return find_in({vendor_ma_l, vendor_ma_l_count}, *value >> 24);
}

std::optional<std::string> mac_vendor_name(std::string_view mac)
{
    if (!is_hex_mac_text(mac))
        return std::nullopt;
    if (is_private_mac(mac))
        return std::string("Private address");
    const auto organisation = registry_organisation(mac);
    if (!organisation)
        return std::nullopt;
    std::string name = clean_vendor_name(*organisation);
    if (name.empty())
        return std::nullopt;
    return name;
}

std::string fix_vendor_word_case(std::string_view word)
{
    if (equals_ignore_ascii_case(word, "tp-link"))
        return "TP-Link";
    const std::u32string points = decode_utf8(word);
    int letters = 0;
    for (char32_t c : points) {
        if (!is_unicode_alphabetic(c))
            continue;
        ++letters;
        if (!is_upper_letter(c))
            return std::string(word);
    }
    if (letters < 4)
        return std::string(word);
    std::string out = unicode_upper_char(points.front());
    out += unicode_lower(encode_utf8(std::u32string_view(points).substr(1)));
    return out;
}

std::string clean_vendor_name(std::string_view organisation)
{
    std::string_view name = organisation;
    if (const auto comma = name.find(','); comma != std::string_view::npos)
        name = name.substr(0, comma);
    if (const auto paren = name.find('('); paren != std::string_view::npos)
        name = name.substr(0, paren);

    const std::u32string points = decode_utf8(name);
    std::vector<std::string> kept;
    std::size_t i = 0;
    while (i < points.size() && kept.size() < 2) {
        while (i < points.size() && is_white_space(points[i]))
            ++i;
        std::size_t end = i;
        while (end < points.size() && !is_white_space(points[end]))
            ++end;
        if (end == i)
            break;
        const std::string word = encode_utf8(std::u32string_view(points).substr(i, end - i));
        i = end;
        if (is_company_form(word) && !kept.empty())
            continue;
        kept.push_back(fix_vendor_word_case(word));
    }
    std::string joined;
    for (const auto& word : kept) {
        if (!joined.empty())
            joined += ' ';
        joined += word;
    }
    std::u32string cut = decode_utf8(joined);
    if (cut.size() > 24)
        cut.resize(24);
    return trim_unicode(encode_utf8(cut));
}

} // namespace core
