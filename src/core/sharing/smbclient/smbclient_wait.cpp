#include "core/sharing/smbclient/smbclient_wait.h"

#include <utility>

namespace core
{

SmbclientWait::SmbclientWait(std::chrono::milliseconds answer_limit, std::stop_token stop)
    : m_answer_limit(answer_limit)
    , m_stop(std::move(stop))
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

SmbclientWaitEnd SmbclientWait::look(std::int64_t process_id, const SmbclientWatch& watch)
{
    if (m_stop.stop_requested())
        return SmbclientWaitEnd::cancelled;
    auto now = Clock::now();
    if (watch && now >= m_next_watch) {
        const bool go_on = watch(process_id);
        const auto after = Clock::now();
        m_silence.leave_out(now, after);
        // Counted from the time it was asked, so a runner that wakes once a period asks it at each wake.
        m_next_watch = now + smbclient_look_period;
        now = after;
        if (!go_on)
            return SmbclientWaitEnd::cancelled;
    }
    if (now >= m_next_count) {
        m_silence.see(smbclient_activity(process_id), now);
        m_next_count = now + smbclient_look_period;
    }
    return m_silence.reached(now) ? SmbclientWaitEnd::silent : SmbclientWaitEnd::going_on;
}

} // namespace core
