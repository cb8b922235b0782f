#pragma once

#include <chrono>
#include <cstdint>

namespace core
{

/// Whole seconds from 1970-01-01 00:00:00 UTC to `when` (fraction dropped), 0 before that.
[[nodiscard]] std::uint64_t unix_secs_at(std::chrono::system_clock::time_point when);

/// The clock of every stored time stamp: unix_secs_at(now). Thread-safe.
[[nodiscard]] std::uint64_t unix_now_secs();

} // namespace core
