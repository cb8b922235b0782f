#include "core/system/job_control.h"
#include "support/deadline_worker.h"
#include "support/wait_limits.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <stop_token>
#include <thread>

#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;

// The control of no job never stops and never holds anything still.
TEST(JobControl, NoJobNeverStopsOrPauses)
{
    const core::JobControl none;
    EXPECT_FALSE(none.stop_requested());
    EXPECT_FALSE(none.paused());
    EXPECT_FALSE(none.wait_while_paused());
    EXPECT_FALSE(none.sleep_for(1ms));
    const core::JobControl without_pause{std::stop_source().get_token()};
    EXPECT_FALSE(without_pause.paused()) << "a control without a pause is never paused";
}

// A wait of a paused job ends when the pause ends, or at once when the job is asked to stop while it is still
// paused (a Cancel of a paused transfer, the program's end); a stopped job counts as paused no more, and its sleeps
// end at once.
TEST(JobControl, AStopEndsAPauseAndASleepAtOnce)
{
    struct Case {
        const char* name;
        /// The pause ends by a stop rather than by the user's Resume.
        bool stopped;
    };
    for (const Case& c : {Case{"resumed", false}, Case{"stopped while paused", true}}) {
        SCOPED_TRACE(c.name);
        std::stop_source stop;
        const auto paused = std::make_shared<std::atomic<bool>>(true);
        const core::JobControl control(stop.get_token(), paused);
        EXPECT_TRUE(control.paused());
        std::atomic<bool> waiting = false;
        bool ended_by_stop = !c.stopped;
        test::DeadlineWorker worker(
            [&] {
                waiting = true;
                ended_by_stop = control.wait_while_paused();
            },
            [&] {
                paused->store(false);
            });
        const auto limit = std::chrono::steady_clock::now() + test::hang_limit;
        while (!waiting && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
        if (c.stopped)
            stop.request_stop();
        else
            paused->store(false);
        // A wait that sees the stop only once the pause is over ends here at the deadline.
        EXPECT_TRUE(worker.join_within(test::hang_limit / 4));
        EXPECT_EQ(ended_by_stop, c.stopped);
        EXPECT_EQ(control.stop_requested(), c.stopped);
        EXPECT_FALSE(c.stopped && control.paused()) << "a stopped job is paused no more";
        paused->store(false);
    }
    std::stop_source stop;
    const core::JobControl control(stop.get_token());
    bool slept_to_the_stop = false;
    test::DeadlineWorker sleeping([&] {
        slept_to_the_stop =
            control.sleep_for(std::chrono::duration_cast<std::chrono::milliseconds>(test::hang_limit * 2));
    });
    stop.request_stop();
    EXPECT_TRUE(sleeping.join_within(test::hang_limit));
    EXPECT_TRUE(slept_to_the_stop) << "a sleep ends at the stop, long before its time";
}

} // namespace
