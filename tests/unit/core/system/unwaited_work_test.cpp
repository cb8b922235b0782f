#include "core/system/unwaited_work.h"
#include "support/deadline_worker.h"
#include "support/held_work.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stop_token>

#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Work that waits on something beyond its control holds its caller no longer than the grace after a stop, or than
// the deadline; work that honours the stop ends it sooner; nothing is handed over then, not even a value that comes
// later.
TEST(RunUnwaited, AStopOrTheDeadlineEndsTheWaitWhateverTheWorkDoes)
{
    constexpr std::chrono::milliseconds grace{600};
    struct Case {
        const char* name;
        bool honours_stop;
        /// Ended by the deadline rather than by a stop.
        bool deadline;
    };
    const Case cases[] = {
        {"a stop, work that does not look at it", false, false},
        {"a stop, work that ends at it", true, false},
        {"the deadline, work that never ends", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto held = std::make_shared<test::HeldWork>();
        std::stop_source stop;
        std::optional<int> value = 0;
        Clock::duration took{};
        test::DeadlineWorker waiting(
            [&] {
                core::UnwaitedWait wait;
                wait.grace_after_stop = grace;
                if (c.deadline)
                    wait.deadline = Clock::now() + grace;
                const auto began = Clock::now();
                value = core::run_unwaited<int>(
                    core::JobControl(stop.get_token()),
                    [held, honours = c.honours_stop](const core::JobControl& control) {
                        return held->run(control, honours);
                    },
                    wait);
                took = Clock::now() - began;
            },
            [held] {
                held->release();
            });
        held->wait_started();
        if (!c.deadline)
            stop.request_stop();
        ASSERT_TRUE(waiting.join_within(10s));
        EXPECT_EQ(value, std::nullopt) << "nothing is handed over";
        EXPECT_LE(took, grace + 500ms) << "the caller waits the grace or the deadline at most";
        if (c.honours_stop) {
            EXPECT_LT(took, grace) << "work that ends at the stop is not waited the grace";
        }
        held->end();
    }
}

TEST(RunUnwaited, TheValueOfWorkThatEndedIsHandedOver)
{
    const std::stop_source stop;
    const core::JobControl control(stop.get_token());
    EXPECT_EQ(core::run_unwaited<int>(control,
                  [](const core::JobControl&) {
                      return 42;
                  }),
        42);
    EXPECT_EQ(core::run_unwaited<int>(control,
                  [](const core::JobControl&) -> int {
                      throw std::runtime_error("failed");
                  }),
        std::nullopt)
        << "work that threw hands nothing over";
    EXPECT_EQ(core::run_unwaited<int>(core::JobControl{},
                  [](const core::JobControl&) {
                      return 5;
                  },
                  {Clock::now() + 10s, {}}),
        5)
        << "work that ends before its deadline";
}

} // namespace
