#include "lib/window/job_runner.h"
#include "lib/window/unwaited_work.h"
#include "support/deadline_worker.h"
#include "support/held_work.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A job whose work waits on something beyond the stop holds the runner's shut-down no longer than the grace; work
// that honours the stop ends it sooner; nothing is handed over after a stop.
TEST(UnwaitedWork, TheShutDownWaitsForNoWorkBeyondTheGrace)
{
    struct Case {
        const char* name;
        /// The work looks at its control's stop.
        bool honours_stop;
    };
    const Case cases[] = {{"work that does not look at the stop", false}, {"work that ends at the stop", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto held = std::make_shared<test::HeldWork>();
        const auto delivered = std::make_shared<std::atomic<bool>>(false);
        lib::JobRunner jobs;
        ASSERT_TRUE(lib::start_unwaited_job<int>(
            jobs,
            [held, honours = c.honours_stop](const core::JobControl& control) {
                held->run(control, honours);
                return 1;
            },
            [delivered](int) {
                *delivered = true;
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
                held->release();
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

// The value of work that ended is handed over on the job's thread, with the job's control where the delivery takes
// it; work that threw hands nothing over.
TEST(UnwaitedWork, TheValueOfWorkThatEndedIsHandedOver)
{
    lib::JobRunner jobs;
    std::atomic<int> value = 0;
    std::atomic<bool> with_control = false;
    std::atomic<int> thrown_deliveries = 0;
    ASSERT_TRUE(lib::start_unwaited_job<int>(
        jobs,
        [](const core::JobControl&) {
            return 42;
        },
        [&value](int got) {
            value = got;
        }));
    ASSERT_TRUE(lib::start_unwaited_job<int>(
        jobs,
        [](const core::JobControl&) {
            return 5;
        },
        [&with_control](int got, const core::JobControl& control) {
            with_control = got == 5 && !control.stop_requested();
        }));
    ASSERT_TRUE(lib::start_unwaited_job<int>(
        jobs,
        [](const core::JobControl&) -> int {
            throw std::runtime_error("failed");
        },
        [&thrown_deliveries](int) {
            ++thrown_deliveries;
        }));
    const auto limit = Clock::now() + 10s;
    while (jobs.active_count() > 0 && Clock::now() < limit)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(jobs.active_count(), 0);
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(with_control);
    EXPECT_EQ(thrown_deliveries, 0) << "work that threw hands nothing over";
}

} // namespace
