#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>

namespace lib
{

/// How long a job that was asked to stop still gives its unwaited work to end: work that honours the stop (an
/// smbclient it kills at once) ends well within it, so it rarely outlives the program's exit.
inline constexpr std::chrono::milliseconds unwaited_work_grace{1000};

/// Runs `work`, handed the job's `stop`, on a thread that nobody joins, and waits for its value on the job's
/// thread: the value, or none once `stop` is asked (then after the work ended, or `grace` at most),
/// when the work threw, or when the system refused the thread. So a job whose work waits on another computer (a
/// listing, a search, a sign-in) ends at the runner's shut-down whatever that computer does. `work` holds only
/// copies: it may outlive every object of the application; what it finds after a stop is dropped.
template <class Value>
[[nodiscard]] std::optional<Value> value_unless_stopped(const std::stop_token& stop,
    std::function<Value(std::stop_token)> work,
    std::chrono::milliseconds grace = unwaited_work_grace)
{
    struct Slot {
        std::mutex lock;
        std::condition_variable_any ready;
        std::optional<Value> value;
        bool done = false;
    };
    auto slot = std::make_shared<Slot>();
    try {
        std::thread([slot, stop, work = std::move(work)]() mutable {
            std::optional<Value> value;
            try {
                value.emplace(work(stop));
            } catch (...) {
            }
            // What the work holds goes before it counts as ended.
            work = nullptr;
            std::lock_guard hold(slot->lock);
            slot->value = std::move(value);
            slot->done = true;
            slot->ready.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        std::fputs("zorvik: the system refused a thread for a job's work\n", stderr);
        return std::nullopt;
    }
    std::unique_lock hold(slot->lock);
    const auto done = [&slot] {
        return slot->done;
    };
    if (!slot->ready.wait(hold, stop, done) || stop.stop_requested()) {
        (void)slot->ready.wait_for(hold, grace, done);
        return std::nullopt;
    }
    return std::move(slot->value);
}

} // namespace lib
