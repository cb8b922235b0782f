#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// Longest admin or Link password, in characters.
inline constexpr std::size_t password_max_chars = 64;

/// The rules for a new admin or Link password: none when accepted, else the sentence naming `label`
/// ("admin password", "link password"). Characters are Unicode scalar values. Thread-safe.
[[nodiscard]] std::optional<std::string>
check_new_password(std::string_view text, std::size_t minimum, std::string_view label);

/// The live strength hint under a password field; empty for an empty text. Thread-safe.
[[nodiscard]] std::string password_strength_hint(std::string_view text, std::size_t minimum);

/// The name the main window's callback uses for password_strength_hint.
[[nodiscard]] inline std::string password_strength_text(std::string_view text, std::size_t minimum)
{
    return password_strength_hint(text, minimum);
}

} // namespace core
