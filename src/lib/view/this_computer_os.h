#pragma once

#include <string>
#include <string_view>

namespace lib
{

/// The name of this computer's system as its report publishes it: the Windows product name and version, or on
/// Linux the os-release PRETTY_NAME, else its NAME ("Linux" when there is neither). Blocking (a reg.exe query on
/// Windows).
[[nodiscard]] std::string this_computer_os_text();

/// The PRETTY_NAME of an os-release text, else its NAME, trimmed and quotes removed; empty when it has neither.
/// Pure.
[[nodiscard]] std::string os_release_name(std::string_view text);

} // namespace lib
