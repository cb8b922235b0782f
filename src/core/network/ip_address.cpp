#include "core/network/ip_address.h"

#include "core/text/hex_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace core
{

std::optional<Ipv4Address> parse_ipv4(std::string_view text)
{
    std::uint32_t value = 0;
    int parts = 0;
    std::size_t pos = 0;
    while (parts < 4) {
        std::size_t end = pos;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        const std::size_t digits = end - pos;
        if (digits == 0 || digits > 3 || (digits > 1 && text[pos] == '0'))
            return std::nullopt;
        unsigned part = 0;
        for (std::size_t i = pos; i < end; ++i)
            part = part * 10 + static_cast<unsigned>(text[i] - '0');
        if (part > 255)
            return std::nullopt;
        value = (value << 8) | part;
        ++parts;
        if (parts < 4) {
            if (end >= text.size() || text[end] != '.')
                return std::nullopt;
            pos = end + 1;
        } else if (end != text.size()) {
            return std::nullopt;
        }
    }
    return Ipv4Address{value};
}

std::string ipv4_text(Ipv4Address address)
{
    const std::uint32_t v = address.value;
    return std::to_string(v >> 24) + '.' + std::to_string((v >> 16) & 0xff) + '.' + std::to_string((v >> 8) & 0xff)
        + '.' + std::to_string(v & 0xff);
}

namespace
{

// RFC 4291 section 2.2 text forms, including an embedded IPv4 tail.
std::optional<std::array<std::uint16_t, 8>> parse_ipv6(std::string_view text)
{
    std::array<std::uint16_t, 8> groups{};
    int count = 0;
    int gap_at = -1;
    std::size_t pos = 0;
    if (text.size() < 2)
        return std::nullopt;
    if (text.substr(0, 2) == "::") {
        gap_at = 0;
        pos = 2;
        if (pos == text.size())
            return groups;
    } else if (text[0] == ':') {
        return std::nullopt;
    }
    while (pos < text.size()) {
        if (count >= 8)
            return std::nullopt;
        std::size_t end = pos;
        while (end < text.size() && hex_digit_value(text[end]).has_value())
            ++end;
        if (end < text.size() && text[end] == '.') {
            // An IPv4 tail takes the last two groups.
            const auto tail = parse_ipv4(text.substr(pos));
            if (!tail || count > 6)
                return std::nullopt;
            groups[static_cast<std::size_t>(count++)] = static_cast<std::uint16_t>(tail->value >> 16);
            groups[static_cast<std::size_t>(count++)] = static_cast<std::uint16_t>(tail->value & 0xffff);
            pos = text.size();
            break;
        }
        const std::size_t digits = end - pos;
        if (digits == 0 || digits > 4)
            return std::nullopt;
        unsigned group = 0;
        for (std::size_t i = pos; i < end; ++i)
            group = group * 16 + static_cast<unsigned>(*hex_digit_value(text[i]));
        groups[static_cast<std::size_t>(count++)] = static_cast<std::uint16_t>(group);
        if (end == text.size()) {
            pos = end;
            break;
        }
        if (text[end] != ':')
            return std::nullopt;
        if (end + 1 < text.size() && text[end + 1] == ':') {
            if (gap_at >= 0)
                return std::nullopt;
            gap_at = count;
            pos = end + 2;
            if (pos == text.size())
                break;
        } else {
            pos = end + 1;
            if (pos == text.size())
                return std::nullopt;
        }
    }
    if (gap_at < 0) {
        if (count != 8)
            return std::nullopt;
        return groups;
    }
    if (count >= 8)
        return std::nullopt;
    std::array<std::uint16_t, 8> full{};
    const int missing = 8 - count;
    for (int i = 0; i < count; ++i) {
        const int to = i < gap_at ? i : i + missing;
        full[static_cast<std::size_t>(to)] = groups[static_cast<std::size_t>(i)];
    }
    return full;
}

// RFC 5952: lower case, no leading zeros, the longest run (two or more) of zero groups as "::", first on ties.
std::string ipv6_text(const std::array<std::uint16_t, 8>& groups)
{
    // An IPv4-mapped address keeps its IPv4 tail in dotted form (RFC 5952 section 5).
    if (std::all_of(groups.begin(),
            groups.begin() + 5,
            [](std::uint16_t g) {
                return g == 0;
            })
        && groups[5] == 0xffff)
        return "::ffff:" + ipv4_text(Ipv4Address{(std::uint32_t{groups[6]} << 16) | groups[7]});
    int best_start = -1;
    int best_length = 1;
    for (int i = 0; i < 8;) {
        if (groups[static_cast<std::size_t>(i)] != 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < 8 && groups[static_cast<std::size_t>(j)] == 0)
            ++j;
        if (j - i > best_length) {
            best_start = i;
            best_length = j - i;
        }
        i = j;
    }
    std::string out;
    char buffer[8];
    for (int i = 0; i < 8; ++i) {
        if (i == best_start) {
            out += "::";
            i += best_length - 1;
            continue;
        }
        if (!out.empty() && out.back() != ':')
            out += ':';
        std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(groups[static_cast<std::size_t>(i)]));
        out += buffer;
    }
    return out;
}

} // namespace

std::optional<std::string> canonical_ip_text(std::string_view text)
{
    if (const auto v4 = parse_ipv4(text))
        return ipv4_text(*v4);
    if (const auto v6 = parse_ipv6(text))
        return ipv6_text(*v6);
    return std::nullopt;
}

} // namespace core
