#include "lib/window/job_runner.h"
#include "lib/window/unwaited_work.h"
#include "support/deadline_worker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <thread>

#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Work that waits until the test lets it go, whatever stop it is given: a computer that never answers, and a step
/// that does not look at the stop.
struct HeldWork {
    std::mutex lock;
    std::condition_variable changed;
    bool let_go = false;
    bool started = false;
    bool ended = false;

    void run()
    {
        std::unique_lock hold(lock);
        started = true;
        changed.notify_all();
        changed.wait(hold, [this] {
            return let_go;
        });
        ended = true;
        changed.notify_all();
    }
    void wait_started()
    {
        std::unique_lock hold(lock);
        changed.wait(hold, [this] {
            return started;
        });
    }
    /// Lets the work end and waits for it, so nothing of it outlives the test.
    void end()
    {
        std::unique_lock hold(lock);
        let_go = true;
        changed.notify_all();
        changed.wait(hold, [this] {
            return ended;
        });
    }
};

// A job's work that waits on something beyond the stop holds the runner's shut-down no longer than the grace; work
// that honours the stop ends it sooner; the value of work that ended is handed over, and none after a stop.
TEST(UnwaitedWork, TheShutDownWaitsForNoWorkBeyondTheGrace)
{
    struct Case {
        const char* name;
        /// The work looks at its stop.
        bool honours_stop;
    };
    const Case cases[] = {{"work that does not look at the stop", false}, {"work that ends at the stop", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto held = std::make_shared<HeldWork>();
        const auto delivered = std::make_shared<std::atomic<bool>>(false);
        lib::JobRunner jobs;
        ASSERT_TRUE(jobs.start([held, delivered, honours = c.honours_stop](std::stop_token stop) {
            const std::optional<int> value = lib::value_unless_stopped<int>(stop, [held, honours](std::stop_token own) {
                if (honours) {
                    const std::stop_callback at_stop(own, [held] {
                        std::lock_guard hold(held->lock);
                        held->let_go = true;
                        held->changed.notify_all();
                    });
                    held->run();
                } else {
                    held->run();
                }
                return 1;
            });
            *delivered = value.has_value();
        }));
        held->wait_started();
        const auto closed = Clock::now();
        Clock::duration took{};
        test::DeadlineWorker closing(
            [&] {
                jobs.shut_down();
                took = Clock::now() - closed;
            },
            [held] {
                std::lock_guard hold(held->lock);
                held->let_go = true;
                held->changed.notify_all();
            });
        ASSERT_TRUE(closing.join_within(10s));
        EXPECT_LE(took, lib::unwaited_work_grace + 500ms) << "the shut-down waits the grace at most";
        if (c.honours_stop) {
            EXPECT_LT(took, lib::unwaited_work_grace) << "work that ends at the stop is not waited the grace";
        }
        EXPECT_FALSE(*delivered) << "nothing is handed over after a stop";
        held->end();
    }
}

TEST(UnwaitedWork, TheValueOfWorkThatEndedIsHandedOver)
{
    const std::stop_source stop;
    const std::optional<int> value = lib::value_unless_stopped<int>(stop.get_token(), [](std::stop_token) {
        return 42;
    });
    EXPECT_EQ(value, 42);
    const std::optional<int> thrown = lib::value_unless_stopped<int>(stop.get_token(), [](std::stop_token) -> int {
        throw std::runtime_error("failed");
    });
    EXPECT_EQ(thrown, std::nullopt) << "work that threw hands nothing over";
}

} // namespace
