#pragma once

#include "core/common/result.h"
#include "core/sharing/share_records.h"

#include <optional>
#include <string>

namespace core
{

/// The PowerShell script that asks Windows to connect to the network name in QZX_TARGET with QZX_USER and
/// QZX_PASS and prints "QZX_RESULT=" and the result code.
[[nodiscard]] const std::string& windows_connect_script();

/// Signs Windows in to another computer (its IPC$ share); a computer already signed in with the same user and
/// password is not asked again, one signed in with others is signed out first. A bare user name that is refused is
/// tried once more as an account of that computer. None on success, else the sentence. Blocking; thread-safe.
[[nodiscard]] std::optional<std::string> sign_in_to_computer(const std::string& address, const SignIn& sign_in);

/// Signs in, then connects one share. A result the script cannot confirm counts as connected: the file access
/// that follows reports its own failure. None on success, else the sentence. Blocking; thread-safe.
[[nodiscard]] std::optional<std::string>
connect_share(const std::string& address, const std::string& share, const SignIn& sign_in);

/// Drops every connection Windows has to that computer and forgets its sign-in. Blocking; thread-safe.
void sign_out_of_computer(const std::string& address);

/// Forgets every sign-in and connected share of this process (for a fresh start in tests).
void forget_windows_connections();

} // namespace core
