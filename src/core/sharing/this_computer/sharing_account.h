#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// The local account other computers sign in with.
inline constexpr std::string_view sharing_account_user = "zorvikshare";

/// None for an acceptable password, else the sentence (6 to 128 characters, none below 32 or from 127 to 159).
/// Pure.
[[nodiscard]] std::optional<std::string> check_sharing_password(std::string_view password);

/// The account script of Windows; the password arrives in QZX_PASS only. Pure.
[[nodiscard]] std::string sharing_account_script();

/// The outer script that hands the password to the elevated account script through a pipe only this user may
/// open: it reads the password from its own standard input, so it never stands in a script, an argument or a
/// file. Pure.
[[nodiscard]] std::string sharing_account_runner_script();

/// The Windows branch of `create_sharing_account`. Blocking.
[[nodiscard]] std::optional<std::string> windows_create_sharing_account(const std::string& password);

/// Makes the account or sets its new password with administrator rights: none or the sentence. Blocking.
[[nodiscard]] std::optional<std::string> create_sharing_account(const std::string& password);

/// `check_sharing_password`, then `create_sharing_account`. Blocking.
[[nodiscard]] std::optional<std::string> make_sharing_account(const std::string& password);

} // namespace core
