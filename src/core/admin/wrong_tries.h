#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace core
{

using WrongTryTime = std::optional<std::chrono::steady_clock::time_point>;

/// Whole seconds still to wait before another password or recovery-code try: 0 below 3 wrong tries or without a
/// recorded try; else 5 s doubled per try beyond the third (at most 6 doublings, at most 300 s) less the whole
/// seconds since the last wrong try. Pure.
[[nodiscard]] std::uint64_t wrong_try_wait_secs(std::uint32_t count,
    const WrongTryTime& last,
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

/// One more wrong try, the count saturating at its largest value, stamped `now`.
void count_wrong_try(std::uint32_t& count,
    WrongTryTime& last,
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

} // namespace core
