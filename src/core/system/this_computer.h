#pragma once

#include <string>
#include <string_view>

namespace core
{

/// This computer's name for the Link and the shares browser: the system's computer name trimmed, or
/// "this computer" when there is none. Never empty.
[[nodiscard]] std::string this_computer_name();

/// The same rule over a given computer name (the seam for tests).
[[nodiscard]] std::string this_computer_name_from(std::string_view computer_name);

} // namespace core
