#include "core/admin/wrong_tries.h"

#include <algorithm>
#include <limits>

namespace core
{

std::uint64_t
wrong_try_wait_secs(std::uint32_t count, const WrongTryTime& last, std::chrono::steady_clock::time_point now)
{
    if (count < 3 || !last)
        return 0;
    const std::uint32_t doublings = std::min<std::uint32_t>(count - 3, 6);
    const std::uint64_t wait = std::min<std::uint64_t>(5ULL << doublings, 300);
    // A clock that reads before the stamp counts as no time passed.
    const auto passed = now > *last ? std::chrono::duration_cast<std::chrono::seconds>(now - *last).count() : 0;
    const auto whole = static_cast<std::uint64_t>(passed);
    return whole >= wait ? 0 : wait - whole;
}

void count_wrong_try(std::uint32_t& count, WrongTryTime& last, std::chrono::steady_clock::time_point now)
{
    if (count < std::numeric_limits<std::uint32_t>::max())
        ++count;
    last = now;
}

} // namespace core
