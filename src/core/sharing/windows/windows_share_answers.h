#pragma once

#include "core/sharing/share_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// The sentence for a Windows sign-in or share-list error code; none gives "Windows could not sign in.". Pure.
[[nodiscard]] std::string sign_in_error_text(std::optional<std::uint32_t> code);

/// The digits right after the first "QZX_RESULT=", when they fit 32 bits. Pure.
[[nodiscard]] std::optional<std::uint32_t> read_result_code(std::string_view text);

/// "address\user", an account of that computer; none when the user name already holds "\" or "@". Pure.
[[nodiscard]] std::optional<std::string> computer_account_name(const std::string& address, const std::string& user);

/// The rows of a net.exe table (each at least two cells), cut by the header's columns where they fit. Pure.
[[nodiscard]] std::vector<std::vector<std::string>> parse_net_table(std::string_view text);

} // namespace core
