#include "core/system/silence_limit.h"

#include <algorithm>

namespace core
{

SilenceLimit::SilenceLimit(Clock::duration limit, Clock::time_point start)
    : m_limit(limit)
    , m_heard(start)
{
}

void SilenceLimit::see(std::optional<std::uint64_t> count, Clock::time_point now)
{
    // The first count read is where the program stood, not a change.
    if (!count || (m_seen && count != m_count))
        m_heard = std::max(m_heard, now);
    m_seen = m_seen || count.has_value();
    m_count = count;
}

void SilenceLimit::leave_out(Clock::time_point from, Clock::time_point to)
{
    // Only the part of the pause after the last sign of life was counted as silence.
    const Clock::time_point begin = std::max(from, m_heard);
    if (to > begin)
        m_heard += to - begin;
}

bool SilenceLimit::reached(Clock::time_point now) const
{
    return now - m_heard > m_limit;
}

} // namespace core
