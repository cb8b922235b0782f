#pragma once

#include "core/system/job_control.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace core
{

/// How long a caller waits for work it runs unwaited (`run_unwaited`).
struct UnwaitedWait {
    /// The latest the value is waited for; none waits until it comes or the stop.
    std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt;
    /// Once the control asks to stop, how much longer the work is given to end: work that honours the stop (an
    /// smbclient it kills at once) ends within it, so it seldom outlives its caller.
    std::chrono::milliseconds grace_after_stop{0};
};

/// Runs `work`, handed `control`, on a thread of its own that nobody joins, and waits on the calling thread for its
/// value until it comes, the deadline passes, or `control` asks to stop (and then the grace at most): the value, or
/// none when it did not come in time, after a stop (what the work finds then is dropped), when the work threw or when
/// the system refused the thread. So a caller whose work waits on something that takes no stop (another computer, a
/// resolver) ends at its limit whatever that does. `work` holds only copies: it may outlive its caller and every
/// object around it. Blocking; thread-safe.
template <class Value>
[[nodiscard]] std::optional<Value>
run_unwaited(const JobControl& control, std::function<Value(const JobControl&)> work, UnwaitedWait wait = {})
{
    struct Slot {
        std::mutex lock;
        std::condition_variable_any ready;
        std::optional<Value> value;
        bool done = false;
    };
    auto slot = std::make_shared<Slot>();
    try {
        std::thread([slot, control, work = std::move(work)]() mutable {
            std::optional<Value> value;
            try {
                value.emplace(work(control));
            } catch (...) {
            }
            // What the work holds goes before it counts as ended.
            work = nullptr;
            const std::lock_guard hold(slot->lock);
            slot->value = std::move(value);
            slot->done = true;
            slot->ready.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        std::fputs("zorvik: failed to spawn thread for unwaited work\n", stderr);
        return std::nullopt;
    }
    std::unique_lock hold(slot->lock);
    const auto done = [&slot] {
        return slot->done;
    };
    const std::stop_token& stop = control.stop_token();
    const bool came =
        wait.deadline ? slot->ready.wait_until(hold, stop, *wait.deadline, done) : slot->ready.wait(hold, stop, done);
    if (stop.stop_requested()) {
        (void)slot->ready.wait_for(hold, wait.grace_after_stop, done);
        return std::nullopt;
    }
    if (!came)
        return std::nullopt;
    return std::move(slot->value);
}

} // namespace core
