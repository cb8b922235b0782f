#pragma once

#include <string_view>

namespace core
{

/// The program's version as every window, the licence and the uninstall entry show it.
inline constexpr std::string_view program_version = "1.0.3.52";

} // namespace core
