#include "core/admin/wrong_tries.h"

#include <chrono>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace
{

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(WrongTries, WaitDoublesFromTheThirdTryUpToFiveMinutes)
{
    struct Case {
        const char* name;
        std::uint32_t count;
        bool stamped;
        milliseconds since;
        std::uint64_t wait;
    };
    const Case cases[] = {
        {"two tries never wait", 2, true, milliseconds(0), 0},
        {"no stamp never waits", 9, false, milliseconds(0), 0},
        {"third try waits five", 3, true, milliseconds(0), 5},
        {"part of a second does not count", 3, true, milliseconds(999), 5},
        {"whole seconds count down", 3, true, milliseconds(3000), 2},
        {"last second still waits", 3, true, milliseconds(4999), 1},
        {"wait over at five", 3, true, milliseconds(5000), 0},
        {"fourth try ten", 4, true, milliseconds(0), 10},
        {"fifth try twenty", 5, true, milliseconds(0), 20},
        {"sixth try forty", 6, true, milliseconds(0), 40},
        {"seventh try eighty", 7, true, milliseconds(0), 80},
        {"eighth try 160", 8, true, milliseconds(0), 160},
        {"ninth try capped at 300", 9, true, milliseconds(0), 300},
        {"doublings capped at six", 40, true, milliseconds(0), 300},
        {"saturated count keeps the cap", std::numeric_limits<std::uint32_t>::max(), true, milliseconds(0), 300},
        {"clock before the stamp counts as no time", 3, true, milliseconds(-7000), 5},
    };
    const auto now = std::chrono::steady_clock::now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::WrongTryTime last =
            c.stamped ? core::WrongTryTime(now - c.since) : core::WrongTryTime(std::nullopt);
        EXPECT_EQ(core::wrong_try_wait_secs(c.count, last, now), c.wait);
    }
}

TEST(WrongTries, CountingSaturatesAndStampsTheTime)
{
    const auto now = std::chrono::steady_clock::now();
    std::uint32_t count = std::numeric_limits<std::uint32_t>::max() - 1;
    core::WrongTryTime last;
    core::count_wrong_try(count, last, now);
    core::count_wrong_try(count, last, now + seconds(1));
    EXPECT_EQ(count, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(last, now + seconds(1));
}

} // namespace
