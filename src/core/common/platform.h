#pragma once

namespace core
{

/// The one place that decides which system facilities the program reads: Windows' own tools, or the Linux layers
/// that give the same results.
#if defined(_WIN32)
inline constexpr bool on_windows = true;
#else
inline constexpr bool on_windows = false;
#endif

} // namespace core
