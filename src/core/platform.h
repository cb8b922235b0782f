#pragma once

#include <optional>
#include <string>

namespace core
{

/// The one place that decides which system facilities the program reads: Windows' own tools, or the Linux layers
/// that give the same results.
#if defined(_WIN32)
inline constexpr bool on_windows = true;
#else
inline constexpr bool on_windows = false;
#endif

/// Standard output of a PowerShell script run hidden; none when PowerShell could not run it or it failed.
/// Blocking; thread-safe.
[[nodiscard]] std::optional<std::string> powershell_output(const std::string& script);

} // namespace core
