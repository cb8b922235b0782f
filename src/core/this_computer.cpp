#include "core/this_computer.h"

#include "core/unicode_text.h"

#include <algorithm>
#include <cstdlib>

namespace core
{

namespace
{

std::string trimmed(std::string_view text)
{
    const auto chars = decode_utf8(text);
    const auto first = std::find_if_not(chars.begin(), chars.end(), is_white_space);
    const auto last = std::find_if_not(chars.rbegin(), std::make_reverse_iterator(first), is_white_space).base();
    return encode_utf8(std::u32string(first, last));
}

// COMPUTERNAME trimmed; empty when unset or not valid text.
std::string computer_name_variable()
{
    const char* value = std::getenv("COMPUTERNAME");
    if (!value || !is_valid_utf8(value))
        return {};
    return trimmed(value);
}

} // namespace

std::string this_computer_name_from(std::string_view computer_name)
{
    auto name = trimmed(computer_name);
    if (name.empty())
        return "this computer";
    return name;
}

std::string this_computer_name()
{
    return this_computer_name_from(computer_name_variable());
}

} // namespace core
