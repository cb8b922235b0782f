#include "lib/window/job_runner.h"

#include "lib/window/window_log.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace lib
{

struct JobRunner::Shared {
    std::mutex lock;
    std::stop_source stop;
    bool closed = false;
    int active = 0;
    std::list<std::thread> threads;
    /// Jobs that have returned; their threads are joined when the next job starts.
    std::vector<std::thread::id> finished;

    void join_finished()
    {
        for (const std::thread::id id : std::exchange(finished, {})) {
            const auto found = std::find_if(threads.begin(), threads.end(), [id](const std::thread& t) {
                return t.get_id() == id;
            });
            if (found == threads.end())
                continue;
            found->join();
            threads.erase(found);
        }
    }
};

namespace
{

std::atomic<JobRunner*> installed{nullptr};

void run_guarded(std::function<void(std::stop_token)>& work, const std::stop_token& token)
{
    // Nothing may leave a worker; a failed job simply posts nothing.
    try {
        work(token);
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

bool JobRunner::start(std::function<void(std::stop_token)> work)
{
    std::lock_guard hold(m_shared->lock);
    if (m_shared->closed)
        return false;
    m_shared->join_finished();
    try {
        // The thread holds the shared part, so its last steps never touch a runner being destroyed.
        m_shared->threads.emplace_back(
            [shared = m_shared, work = std::move(work), token = m_shared->stop.get_token()]() mutable {
                run_guarded(work, token);
                work = nullptr;
                std::lock_guard done(shared->lock);
                --shared->active;
                shared->finished.push_back(std::this_thread::get_id());
            });
    } catch (const std::system_error& error) {
        qCWarning(window_log) << "failed to spawn thread:" << error.what();
        return false;
    }
    ++m_shared->active;
    return true;
}

bool JobRunner::start(std::function<void()> work)
{
    return start([work = std::move(work)](std::stop_token) {
        work();
    });
}

int JobRunner::active_count() const
{
    std::lock_guard hold(m_shared->lock);
    return m_shared->active;
}

void JobRunner::shut_down()
{
    std::list<std::thread> running;
    {
        std::lock_guard hold(m_shared->lock);
        m_shared->closed = true;
        m_shared->stop.request_stop();
        m_shared->finished.clear();
        running = std::exchange(m_shared->threads, {});
    }
    for (std::thread& thread : running) {
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach(); // a job cannot wait for itself; it ends as this call returns
        else
            thread.join();
    }
}

void install_job_runner(JobRunner& runner)
{
    installed.store(&runner);
}

bool start_job(std::function<void(std::stop_token)> work)
{
    // Jobs started without an application have no exit path to wait on; this runner lives as long as the process.
    static JobRunner* const unowned = new JobRunner;
    JobRunner* const runner = installed.load();
    return (runner ? runner : unowned)->start(std::move(work));
}

bool start_job(std::function<void()> work)
{
    return start_job([work = std::move(work)](std::stop_token) {
        work();
    });
}

} // namespace lib
