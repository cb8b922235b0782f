#include "core/admin/password_rules.h"

#include "core/text/unicode_text.h"

#include <algorithm>
#include <array>

namespace core
{

namespace
{

// Passwords people try first: digit runs, keyboard rows, repeated digits, common words with digits.
constexpr std::array<std::u32string_view, 21> weak_list = {
    U"123456",
    U"1234567",
    U"12345678",
    U"123456789",
    U"1234567890",
    U"654321",
    U"987654321",
    U"qwerty",
    U"qwertyuiop",
    U"asdfgh",
    U"asdfghjkl",
    U"zxcvbnm",
    U"111111",
    U"000000",
    U"123123",
    U"password",
    U"password1",
    U"passw0rd",
    U"abc123",
    U"iloveyou",
    U"welcome1",
};

bool too_easy(const std::u32string& chars)
{
    const auto lower = to_lower_full(chars);
    if (std::find(weak_list.begin(), weak_list.end(), std::u32string_view(lower)) != weak_list.end())
        return true;
    return std::all_of(chars.begin(), chars.end(), [&](char32_t c) {
        return c == chars.front();
    });
}

std::string fill(std::string_view pattern, std::initializer_list<std::string> values)
{
    std::string out;
    auto value = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' && value != values.end()) {
            out += *value++;
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

} // namespace

std::optional<std::string> check_new_password(std::string_view text, std::size_t minimum, std::string_view label)
{
    const auto chars = decode_utf8(text);
    const std::string name(label);
    if (std::any_of(chars.begin(), chars.end(), is_control_char))
        return fill("The {} cannot contain control characters.", {name});
    if (chars.size() < minimum)
        return fill("The {} needs at least {} characters.", {name, std::to_string(minimum)});
    if (chars.size() > password_max_chars)
        return fill("The {} can be at most {} characters.", {name, std::to_string(password_max_chars)});
    if (!chars.empty() && too_easy(chars))
        return fill("That {} is one of the most commonly guessed. Choose something else.", {name});
    return std::nullopt;
}

std::string password_strength_hint(std::string_view text, std::size_t minimum)
{
    const auto chars = decode_utf8(text);
    const auto n = chars.size();
    const auto count = std::to_string(n);
    if (n == 0)
        return {};
    if (n < minimum)
        return fill("{} characters. At least {} are needed.", {count, std::to_string(minimum)});
    if (too_easy(chars))
        return "Too easy to guess. Choose something else.";
    const bool lower = std::any_of(chars.begin(), chars.end(), is_lower_letter);
    const bool upper = std::any_of(chars.begin(), chars.end(), is_upper_letter);
    const bool digit = std::any_of(chars.begin(), chars.end(), [](char32_t c) {
        return c >= U'0' && c <= U'9';
    });
    const bool other = std::any_of(chars.begin(), chars.end(), [](char32_t c) {
        return !is_letter_or_number(c);
    });
    const int classes = int(lower) + int(upper) + int(digit) + int(other);
    if (n >= 16 || (n >= 12 && classes >= 2))
        return fill("Strong: {} characters.", {count});
    if (n < 10 && classes < 3)
        return fill("OK: {} characters. Longer is safer: three or four words in a row is easy to remember.", {count});
    return fill("Good: {} characters. A few more would make it stronger.", {count});
}

} // namespace core
