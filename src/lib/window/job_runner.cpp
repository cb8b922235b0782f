#include "lib/window/job_runner.h"

#include "core/system/thread_set.h"
#include "lib/window/window_log.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <utility>

namespace lib
{

struct JobRunner::Shared {
    std::mutex lock;
    std::stop_source stop;
    bool closed = false;
    core::ThreadSet threads;
};

namespace
{

std::atomic<JobRunner*> installed{nullptr};

void run_guarded(std::function<void(const core::JobControl&)>& work, const core::JobControl& control)
{
    // Nothing may leave a worker; a failed job simply posts nothing.
    try {
        work(control);
    } catch (const std::exception& error) {
        qCWarning(window_log) << "job failed:" << error.what();
    } catch (...) {
        qCWarning(window_log) << "job failed";
    }
}

} // namespace

JobRunner::JobRunner()
    : m_shared(std::make_shared<Shared>())
{
}

JobRunner::~JobRunner()
{
    JobRunner* self = this;
    installed.compare_exchange_strong(self, nullptr);
    shut_down();
}

bool JobRunner::start(std::function<void(const core::JobControl&)> work)
{
    std::lock_guard hold(m_shared->lock);
    if (m_shared->closed)
        return false;
    const bool started = m_shared->threads.start(
        [work = std::move(work), control = core::JobControl(m_shared->stop.get_token())]() mutable {
            run_guarded(work, control);
        });
    if (!started)
        qCWarning(window_log) << "the system refused a thread for a job";
    return started;
}

bool JobRunner::start(std::function<void()> work)
{
    return start([work = std::move(work)](const core::JobControl&) {
        work();
    });
}

int JobRunner::active_count() const
{
    return m_shared->threads.active();
}

void JobRunner::shut_down()
{
    {
        std::lock_guard hold(m_shared->lock);
        m_shared->closed = true;
        m_shared->stop.request_stop();
    }
    m_shared->threads.join_all();
}

void install_job_runner(JobRunner& runner)
{
    installed.store(&runner);
}

bool start_job(std::function<void(const core::JobControl&)> work)
{
    // Jobs started without an application have no exit path to wait on; this runner lives as long as the process.
    static JobRunner* const unowned = new JobRunner;
    JobRunner* const runner = installed.load();
    return (runner ? runner : unowned)->start(std::move(work));
}

bool start_job(std::function<void()> work)
{
    return start_job([work = std::move(work)](const core::JobControl&) {
        work();
    });
}

} // namespace lib
