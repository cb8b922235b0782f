#pragma once

#include "core/system/job_control.h"

#include <condition_variable>
#include <mutex>

namespace test
{

/// Work that waits until the test lets it go, or, when it honours its job's control, until that asks it to stop: a
/// computer that never answers, and a step that does not look at the stop. Shared with the work's thread, which may
/// outlive the caller that gave up on it.
struct HeldWork {
    std::mutex lock;
    std::condition_variable_any changed;
    bool let_go = false;
    bool started = false;
    bool ended = false;

    /// Waits as the work does, then gives a value, as a look-up would.
    int run(const core::JobControl& control, bool honours)
    {
        std::unique_lock hold(lock);
        started = true;
        changed.notify_all();
        const auto free = [this] {
            return let_go;
        };
        if (honours)
            (void)changed.wait(hold, control.stop_token(), free);
        else
            changed.wait(hold, free);
        ended = true;
        changed.notify_all();
        return 7;
    }
    void wait_started()
    {
        std::unique_lock hold(lock);
        changed.wait(hold, [this] {
            return started;
        });
    }
    void release()
    {
        const std::lock_guard hold(lock);
        let_go = true;
        changed.notify_all();
    }
    /// Lets the work end and waits for it, so nothing of it outlives the test.
    void end()
    {
        release();
        std::unique_lock hold(lock);
        changed.wait(hold, [this] {
            return ended;
        });
    }
};

} // namespace test
