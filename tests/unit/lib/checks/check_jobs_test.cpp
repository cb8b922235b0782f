#include "lib/checks/check_jobs.h"
#include "support/deadline_worker.h"
#include "support/wait_limits.h"

#include <chrono>
#include <stop_token>

#include <gtest/gtest.h>

namespace
{

// A shown check is held to its shortest time so its busy state does not flicker, but a program that is ending does
// not wait that out: the hold ends at the job's stop, whether the stop comes before or during it. Its shortest time
// here is far longer than the test's limit, so only the stop can end it.
TEST(CheckJobs, TheShortestTimeOfAShownCheckEndsAtItsJobsStop)
{
    std::stop_source stop;
    const core::JobControl control(stop.get_token());
    test::DeadlineWorker held([control] {
        lib::keep_shortest_time(control, std::chrono::steady_clock::now(), std::chrono::hours(1));
    });
    stop.request_stop();
    EXPECT_TRUE(held.join_within(test::hang_limit));
}

} // namespace
