#include "core/text/text_utils.h"

#include "core/text/peer_text.h"
#include "core/text/text_lines.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace core
{

namespace
{

// Strict dotted quad: four decimal parts of 0..255, nothing else.
std::optional<std::array<std::uint8_t, 4>> read_dotted_ipv4(std::string_view text)
{
    std::array<std::uint8_t, 4> parts{};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto dot = i < 3 ? text.find('.') : text.size();
        if (dot == std::string_view::npos)
            return std::nullopt;
        const auto part = text.substr(0, dot);
        if (part.empty() || part.size() > 3)
            return std::nullopt;
        unsigned value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end != part.data() + part.size() || value > 255)
            return std::nullopt;
        parts[i] = static_cast<std::uint8_t>(value);
        text.remove_prefix(i < 3 ? dot + 1 : dot);
    }
    return parts;
}

bool is_private_or_reserved(const std::array<std::uint8_t, 4>& a)
{
    return (a[0] == 0 && a[1] == 0 && a[2] == 0 && a[3] == 0) || a[0] == 10 || a[0] == 127
        || (a[0] == 172 && a[1] >= 16 && a[1] <= 31) || (a[0] == 192 && a[1] == 168) || (a[0] == 169 && a[1] == 254);
}

bool is_word_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

std::vector<std::string>
collect_clean_texts(const std::vector<std::string>& texts, std::size_t limit, std::size_t max_count, bool lower)
{
    std::vector<std::string> out;
    for (const auto& text : texts) {
        if (out.size() == max_count)
            break;
        auto cleaned = clean_peer_text(text, limit);
        if (cleaned.empty())
            continue;
        out.push_back(lower ? unicode_lower(cleaned) : std::move(cleaned));
    }
    return out;
}

std::optional<std::string> first_public_ipv4(const std::vector<std::string>& texts)
{
    for (const auto& text : texts) {
        const auto address = read_dotted_ipv4(text);
        if (address && !is_private_or_reserved(*address))
            return text;
    }
    return std::nullopt;
}

std::vector<std::string> smb_status_split(std::string_view text)
{
    constexpr std::string_view prefix = "NT_STATUS_";
    std::vector<std::string> codes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!is_word_char(text[i])) {
            ++i;
            continue;
        }
        const auto start = i;
        while (i < text.size() && is_word_char(text[i]))
            ++i;
        const auto word = text.substr(start, i - start);
        if (word.size() >= 10 && word.starts_with(prefix))
            codes.emplace_back(word);
    }
    return codes;
}

bool exists_in_any_folder(std::string_view name, const std::vector<std::string>& folders)
{
    for (const auto& folder : folders) {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::path(folder) / std::filesystem::path(name), error))
            return true;
    }
    return false;
}

std::vector<std::string> prefix_keys(const std::vector<std::string>& texts, std::size_t first, std::size_t last)
{
    std::vector<std::string> keys;
    last = std::min(last, texts.size());
    for (std::size_t n = first + 1; n <= last; ++n) {
        std::string key;
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0)
                key.push_back('\x1F');
            key += texts[i];
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

std::optional<std::uint32_t> parse_decimal_u32(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::vector<std::string> lossy_texts(const std::vector<std::string>& byte_strings)
{
    std::vector<std::string> texts;
    texts.reserve(byte_strings.size());
    for (const auto& bytes : byte_strings)
        texts.push_back(utf8_lossy(bytes));
    return texts;
}

std::optional<std::string> split_key_value_line(std::string_view text, std::string_view key)
{
    for (std::string_view line : text_lines(text)) {
        if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != '=')
            continue;
        std::string_view value = trim_ascii(line.substr(key.size() + 1));
        for (const char quote : {'"', '\''}) {
            while (!value.empty() && value.front() == quote)
                value.remove_prefix(1);
            while (!value.empty() && value.back() == quote)
                value.remove_suffix(1);
        }
        if (value.empty())
            return std::nullopt;
        return std::string(value);
    }
    return std::nullopt;
}

} // namespace core
