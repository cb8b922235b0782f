#include "core/system/child_pause.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/types.h>
#endif

namespace core
{

namespace
{

void send_signal(std::int64_t process_id, bool stop)
{
#ifndef _WIN32
    // A failure (the child ended meanwhile) is ignored: there is nothing left to hold.
    (void)::kill(static_cast<pid_t>(process_id), stop ? SIGSTOP : SIGCONT);
#else
    (void)process_id;
    (void)stop;
#endif
}

} // namespace

ChildPause::~ChildPause()
{
    release();
}

void ChildPause::follow(std::int64_t process_id, bool paused)
{
    if (m_stopped > 0 && (!paused || m_stopped != process_id))
        release();
    if (paused && process_id > 0 && m_stopped == 0) {
        send_signal(process_id, true);
        m_stopped = process_id;
    }
}

void ChildPause::release()
{
    if (m_stopped <= 0)
        return;
    send_signal(m_stopped, false);
    m_stopped = 0;
}

} // namespace core
