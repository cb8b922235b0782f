#include "core/text/hex_text.h"

#include <random>

namespace core
{

void append_hex_lower(std::string& out, const std::uint8_t* data, std::size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    out.reserve(out.size() + size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 0x0F]);
    }
}

std::string hex_lower(std::span<const std::uint8_t> bytes)
{
    std::string out;
    append_hex_lower(out, bytes.data(), bytes.size());
    return out;
}

std::optional<std::uint8_t> hex_digit_value(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

std::optional<std::uint8_t> hex_pair_value(std::string_view text, std::size_t position)
{
    if (position + 1 >= text.size())
        return std::nullopt;
    const auto high = hex_digit_value(text[position]);
    const auto low = hex_digit_value(text[position + 1]);
    if (!high || !low)
        return std::nullopt;
    return static_cast<std::uint8_t>(*high * 16 + *low);
}

std::optional<std::vector<std::uint8_t>> hex_decode(std::string_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto byte = hex_pair_value(text, i);
        if (!byte)
            return std::nullopt;
        out.push_back(*byte);
    }
    return out;
}

std::string random_hex()
{
    thread_local std::mt19937_64 random{std::random_device{}()};
    const std::uint64_t bits = random();
    std::string text;
    text.reserve(random_hex_length);
    for (std::size_t shift = 64; shift > 0; shift -= 8) {
        const auto byte = static_cast<std::uint8_t>(bits >> (shift - 8));
        append_hex_lower(text, &byte, 1);
    }
    return text;
}

} // namespace core
