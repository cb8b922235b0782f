#pragma once

#include <string>
#include <string_view>

namespace lib
{

/// The name of this computer's system as its report publishes it: the Windows product name and version, or on
/// Linux the os-release PRETTY_NAME ("Linux" when there is none). Blocking (a reg.exe query on Windows).
[[nodiscard]] std::string this_computer_os_text();

/// The PRETTY_NAME of an os-release text, quotes removed; empty when it has none. Pure.
[[nodiscard]] std::string os_release_pretty_name(std::string_view text);

} // namespace lib
