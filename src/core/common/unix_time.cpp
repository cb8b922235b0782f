#include "core/common/unix_time.h"

namespace core
{

std::uint64_t unix_secs_at(std::chrono::system_clock::time_point when)
{
    const auto since = when.time_since_epoch();
    if (since.count() < 0)
        return 0;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

std::uint64_t unix_now_secs()
{
    return unix_secs_at(std::chrono::system_clock::now());
}

} // namespace core
