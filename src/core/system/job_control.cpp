#include "core/system/job_control.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace core
{

JobControl::JobControl(std::stop_token stop, std::shared_ptr<const std::atomic<bool>> paused)
    : m_stop(std::move(stop))
    , m_paused(std::move(paused))
{
}

bool JobControl::stop_requested() const
{
    return m_stop.stop_requested();
}

bool JobControl::paused() const
{
    return m_paused && m_paused->load() && !stop_requested();
}

bool JobControl::wait_while_paused() const
{
    while (paused()) {
        if (sleep_for(pause_look_period))
            return true;
    }
    return stop_requested();
}

bool JobControl::sleep_for(std::chrono::milliseconds time) const
{
    if (!m_stop.stop_possible()) {
        std::this_thread::sleep_for(time);
        return false;
    }
    // Nothing else is waited for: the stop alone wakes it before its time.
    std::mutex lock;
    std::condition_variable_any woken;
    std::unique_lock hold(lock);
    return woken.wait_for(hold, m_stop, time, [] {
        return false;
    }) || m_stop.stop_requested();
}

} // namespace core
