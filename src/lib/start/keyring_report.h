#pragma once

#include <map>
#include <string>

namespace lib
{

/// The saved sign-ins that can be read from here, by computer address, and how many entries the store listed.
struct SavedSignInCount {
    std::map<std::string, std::string> user_by_address;
    std::size_t listed_entries = 0;
};

/// The text of "--check-keyring": tools and session variables the keyring needs, and the readable sign-ins'
/// addresses. User names and passwords are never part of it.
[[nodiscard]] std::string keyring_report_text(bool secret_tool_installed, const SavedSignInCount& sign_ins);

/// keyring_report_text() for this computer.
[[nodiscard]] std::string check_keyring_report();

} // namespace lib
