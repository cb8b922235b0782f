#include "core/sharing/name_checks.h"

#include "core/text/unicode_text.h"

#include <algorithm>
#include <string>

namespace core
{

namespace
{

bool has_any_of(std::u32string_view text, std::u32string_view characters)
{
    return std::any_of(text.begin(), text.end(), [&](char32_t c) {
        return characters.find(c) != std::u32string_view::npos;
    });
}

bool has_control(std::u32string_view text)
{
    return std::any_of(text.begin(), text.end(), is_control_char);
}

} // namespace

bool is_valid_file_name(std::string_view name)
{
    if (name.empty() || name.size() > 255 || name == "." || name == "..")
        return false;
    // Invalid UTF-8 decodes to U+FFFD, which no check refuses; such names still pass only the byte limits.
    const std::u32string text = decode_utf8(name);
    if (has_control(text) || has_any_of(text, U"\"*/:<>?\\|"))
        return false;
    return text.back() != U' ' && text.back() != U'.';
}

bool is_usable_name(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos)
        return false;
    if (has_control(decode_utf8(name)))
        return false;
    return is_valid_file_name(name);
}

bool is_smbclient_safe_name(std::string_view name)
{
    return is_usable_name(name) && name.size() <= 255 && name.find_first_of("\"*;<>?\\|") == std::string_view::npos;
}

bool is_valid_new_folder_name(std::string_view name)
{
    return is_smbclient_safe_name(name) && name.front() != ' ' && name.back() != ' ';
}

std::optional<std::string> check_sign_in_text(std::string_view user, std::string_view password)
{
    if (trim_unicode(user).empty() || password.empty())
        return std::string("Type both the user name and the password.");
    const std::u32string user_text = decode_utf8(user);
    const bool user_bad =
        user_text.size() > 64 || has_control(user_text) || user_text.find(U'%') != std::u32string::npos;
    if (user_bad || has_control(decode_utf8(password)))
        return std::string("The user name or password has a character that cannot be used here.");
    return std::nullopt;
}

} // namespace core
