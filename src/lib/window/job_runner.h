#pragma once

#include "core/system/job_control.h"

#include <functional>
#include <memory>

namespace lib
{

/// Runs jobs each on a thread of its own and keeps them: `shut_down` asks them to stop through their control and
/// waits for every one, so no job outlives the application that owns the runner. Thread-safe.
class JobRunner
{
public:
    JobRunner();
    ~JobRunner();
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    /// Starts `work` with the runner's control, which stops at the shut-down (a job is never paused). False when the
    /// runner was shut down or the system refuses the thread (reported on standard error); the work does not run
    /// then. An exception ends only its own job.
    bool start(std::function<void(const core::JobControl&)> work);
    bool start(std::function<void()> work);

    /// The jobs started and not yet finished.
    [[nodiscard]] int active_count() const;

    /// Refuses new jobs, asks the running ones to stop and waits until they have ended. A job hands its control to
    /// every wait of its work (the file operations, smbclient, a port probe), and one whose work may wait on something
    /// that takes no stop runs it unwaited (`start_unwaited_job`), so it ends within `unwaited_work_grace` of the stop.
    /// Called from one of the runner's own jobs it waits for all others. Idempotent.
    void shut_down();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

/// Makes `runner` the one `start_job` uses until it is destroyed or another is installed. UI thread.
void install_job_runner(JobRunner& runner);

/// Runs `work` on the installed runner: the application's, which waits for its jobs on exit. Outside an
/// application (tools and tests that drive jobs directly) a runner nobody waits for takes them. False when the work
/// does not run.
bool start_job(std::function<void()> work);
bool start_job(std::function<void(const core::JobControl&)> work);

} // namespace lib
