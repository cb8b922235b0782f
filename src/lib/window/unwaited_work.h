#pragma once

#include "core/system/job_control.h"
#include "core/system/unwaited_work.h"
#include "lib/window/job_runner.h"

#include <chrono>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace lib
{

/// How long a job that was asked to stop still gives its unwaited work to end: work that honours the stop (an
/// smbclient it kills at once) ends well within it, so it rarely outlives the program's exit.
inline constexpr std::chrono::milliseconds unwaited_work_grace{1000};

namespace unwaited_job_detail
{

template <class Value, class Deliver>
std::function<void(const core::JobControl&)>
job_of(std::function<Value(const core::JobControl&)> work, Deliver deliver, std::chrono::milliseconds grace)
{
    return [work = std::move(work), deliver = std::move(deliver), grace](const core::JobControl& control) mutable {
        std::optional<Value> value = core::run_unwaited<Value>(control, work, {std::nullopt, grace});
        if (!value)
            return;
        if constexpr (std::is_invocable_v<Deliver&, Value&&, const core::JobControl&>)
            deliver(std::move(*value), control);
        else
            deliver(std::move(*value));
    };
}

} // namespace unwaited_job_detail

/// Starts a job on `runner` whose work waits on something that may never answer (another computer, a peer): the work
/// runs unwaited (`core::run_unwaited`), handed the job's control, and `deliver` gets its value on the job's thread
/// (with the control too, when it takes it) unless the job was asked to stop first. Then the value is dropped, and
/// the runner's shut-down waits for the work `grace` at most, whatever that computer does. False when the job did
/// not start.
template <class Value, class Deliver>
bool start_unwaited_job(JobRunner& runner,
    std::function<Value(const core::JobControl&)> work,
    Deliver deliver,
    std::chrono::milliseconds grace = unwaited_work_grace)
{
    return runner.start(unwaited_job_detail::job_of<Value>(std::move(work), std::move(deliver), grace));
}

/// `start_unwaited_job` on the application's runner, as `start_job` starts a job.
template <class Value, class Deliver>
bool start_unwaited_job(std::function<Value(const core::JobControl&)> work,
    Deliver deliver,
    std::chrono::milliseconds grace = unwaited_work_grace)
{
    return start_job(unwaited_job_detail::job_of<Value>(std::move(work), std::move(deliver), grace));
}

} // namespace lib
