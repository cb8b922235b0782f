#include "core/system/silence_limit.h"

#include <algorithm>

namespace core
{

namespace
{

/// Moves `time` on by the part of the pause from `from` to `to` that came after it.
void move_past_pause(SilenceLimit::Clock::time_point& time,
    SilenceLimit::Clock::time_point from,
    SilenceLimit::Clock::time_point to)
{
    const SilenceLimit::Clock::time_point begin = std::max(from, time);
    if (to > begin)
        time += to - begin;
}

} // namespace

SilenceLimit::SilenceLimit(Clock::duration limit, Clock::time_point start)
    : m_limit(limit)
    , m_heard(start)
    , m_looked(start)
{
}

void SilenceLimit::see(std::optional<std::uint64_t> count, Clock::time_point now)
{
    if (!count) {
        m_heard = std::max(m_heard, now);
    } else if (m_seen && count != m_count) {
        // The count moved at some time after the last look: only then is the program known to have been alive. A
        // pause since that look is left out of the time after it, so a copy that moved just before a pause does not
        // carry the pause over as its own.
        m_heard = std::max(m_heard, m_looked);
    }
    // The first count read is where the program stood, not a change.
    m_seen = m_seen || count.has_value();
    m_count = count;
    m_looked = std::max(m_looked, now);
}

void SilenceLimit::leave_out(Clock::time_point from, Clock::time_point to)
{
    move_past_pause(m_heard, from, to);
    move_past_pause(m_looked, from, to);
}

bool SilenceLimit::reached(Clock::time_point now) const
{
    return now - m_heard > m_limit;
}

} // namespace core
