#include "core/text/time_words.h"

#include <limits>

#include <gtest/gtest.h>

namespace
{

struct WordsCase {
    std::uint64_t seconds;
    const char* text;
};

TEST(TimeWords, AgoChangesUnitAtEachBoundary)
{
    const WordsCase cases[] = {
        {0, "just now"},
        {59, "just now"},
        {60, "1 min ago"},
        {3599, "59 min ago"},
        {3600, "1 hour ago"},
        {7199, "1 hour ago"},
        {7200, "2 hours ago"},
        {86399, "23 hours ago"},
        {86400, "1 day ago"},
        {172799, "1 day ago"},
        {172800, "2 days ago"},
        {std::numeric_limits<std::uint64_t>::max(), "213503982334601 days ago"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(core::time_ago_text(c.seconds), c.text);
    }
}

TEST(TimeWords, DurationKeepsWholeUnitsOnly)
{
    const WordsCase cases[] = {
        {0, "under a minute"},
        {59, "under a minute"},
        {60, "1 min"},
        {3599, "59 min"},
        {3600, "1 h 0 min"},
        {3660, "1 h 1 min"},
        {86399, "23 h 59 min"},
        {86400, "1 days 0 h"},
        {90000, "1 days 1 h"},
        {std::numeric_limits<std::uint64_t>::max(), "213503982334601 days 7 h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(core::duration_text(c.seconds), c.text);
    }
}

} // namespace
