#include "core/sharing/smbclient/smbclient_wait.h"

#include <utility>

namespace core
{

SmbclientWait::SmbclientWait(std::chrono::milliseconds answer_limit, JobControl control)
    : m_answer_limit(answer_limit)
    , m_control(std::move(control))
    , m_silence(answer_limit, Clock::now())
    , m_next_watch(Clock::now() + smbclient_look_period)
    , m_next_count(Clock::now())
{
}

void SmbclientWait::begin()
{
    const auto now = Clock::now();
    m_silence = SilenceLimit(m_answer_limit, now);
    m_next_watch = now + smbclient_look_period;
}

bool SmbclientWait::hold_while_paused(std::int64_t process_id)
{
    const auto began = Clock::now();
    m_hold.follow(process_id, true);
    const bool stopped = m_control.wait_while_paused();
    // Let go before anything else, so a smbclient that is ended next ends at once and one that goes on can read.
    m_hold.release();
    m_silence.leave_out(began, Clock::now());
    return !stopped;
}

SmbclientWaitEnd SmbclientWait::look(std::int64_t process_id, const SmbclientWatch& watch)
{
    if (m_control.stop_requested())
        return SmbclientWaitEnd::cancelled;
    if (m_control.paused() && !hold_while_paused(process_id))
        return SmbclientWaitEnd::cancelled;
    const auto now = Clock::now();
    if (watch && now >= m_next_watch) {
        watch(process_id);
        // Counted from the time it was told, so a runner that wakes once a period tells it at each wake.
        m_next_watch = now + smbclient_look_period;
    }
    if (now >= m_next_count) {
        m_silence.see(smbclient_activity(process_id), now);
        m_next_count = now + smbclient_look_period;
    }
    return m_silence.reached(Clock::now()) ? SmbclientWaitEnd::silent : SmbclientWaitEnd::going_on;
}

} // namespace core
