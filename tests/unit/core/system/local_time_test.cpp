#include "core/system/local_time.h"
#include "support/standins.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

TEST(LocalTime, IsAClockTime)
{
    EXPECT_LT(core::local_time_hhmm(), 1440);
}

/// The minute of the day on this process's clock in its time zone.
core::ClockTime clock_minute()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<core::ClockTime>(local.tm_hour * 60 + local.tm_min);
}

/// Sets TZ for the test's length, then puts the old value back.
class TimeZone
{
public:
    explicit TimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone()
    {
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> m_old;
};

TEST(LocalTime, DateAnswersElseTheLocalClockOfTheTimeZone)
{
    struct Case {
        const char* name;
        test::StandinAnswer date;
        std::optional<core::ClockTime> expected; // none: the local clock
    } const cases[] = {
        {"date's local time", {"22:30\n", "", 0}, 1350},
        {"date's time with one-digit hours", {"7:05\n", "", 0}, 425},
        {"date fails", {"", "date: invalid\n", 1}, std::nullopt},
        {"date prints no time", {"Mon Dec 14\n", "", 0}, std::nullopt},
        {"date prints an impossible time", {"24:10\n", "", 0}, std::nullopt},
    };
    test::Standins standins;
    standins.add_program("date");
    // Fourteen hours east of UTC: a fallback to universal time would be off by 14 hours.
    const TimeZone zone("<+14>-14");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standins.set_answer("date", c.date);
        const core::ClockTime before = clock_minute();
        const core::ClockTime got = core::local_time_hhmm();
        const core::ClockTime after = clock_minute();
        if (c.expected) {
            EXPECT_EQ(got, *c.expected);
        } else {
            EXPECT_TRUE(got == before || got == after) << got << " not " << before;
            const auto utc = static_cast<core::ClockTime>(std::time(nullptr) % 86400 / 60);
            EXPECT_NE(got, utc) << "local time, not universal time";
        }
    }
    const auto calls = standins.calls("date");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().arguments, std::vector<std::string>{"+%H:%M"});
}

} // namespace
