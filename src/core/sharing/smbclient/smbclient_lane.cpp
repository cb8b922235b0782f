#include "core/sharing/smbclient/smbclient_lane.h"

#include "core/sharing/smbclient/smbclient_sessions.h"

#include <utility>

namespace core
{

SmbclientLane::SmbclientLane(JobControl control, std::chrono::milliseconds answer_limit)
    : m_control(std::move(control))
    , m_answer_limit(answer_limit)
{
}

SmbclientLane::~SmbclientLane()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

std::future<bool> SmbclientLane::run_in(const RemoteFolder& folder, LaneWork work)
{
    Job job{folder, std::move(work), {}};
    std::future<bool> answers = job.ran.get_future();
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] {
                serve();
            });
        }
    }
    m_wake.notify_one();
    return answers;
}

void SmbclientLane::serve()
{
    // Opened, used and closed on this thread only.
    SmbclientSessions sessions(m_control, m_answer_limit);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] {
                return m_stopping || !m_jobs.empty();
            });
            // Every work handed over is answered, even while the lane is stopping.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_working = true;
        }
        auto place = sessions.enter(job.folder);
        if (place.ok())
            job.work(*place.value->session, *place.value->work_folder);
        {
            const std::lock_guard lock(m_mutex);
            m_working = false;
        }
        job.ran.set_value(place.ok());
    }
}

bool SmbclientLane::busy()
{
    const std::lock_guard lock(m_mutex);
    return m_working || !m_jobs.empty();
}

} // namespace core
