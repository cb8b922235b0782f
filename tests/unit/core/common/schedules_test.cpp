#include "core/common/schedules.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace
{

TEST(ClockTime, Parsing)
{
    struct Case {
        const char* text;
        std::optional<core::ClockTime> expected;
    };
    const Case cases[] = {
        {" 21:00 ", 1260},
        {"7:5", 425},
        {"+7:05", 425},
        {"24:00", std::nullopt},
        {"12:60", std::nullopt},
        {"-1:00", std::nullopt},
        {"12", std::nullopt},
        {"99999:00", std::nullopt},
        {"1 2:00", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::parse_clock_time(c.text), c.expected);
    }
    EXPECT_EQ(core::normalise_schedule_text("21:00-7:00"), "21:00 to 07:00");
    EXPECT_EQ(core::normalise_schedule_text("9pm-7am"), "");
    EXPECT_EQ(core::schedule_range_text(1260, 420), "21:00-07:00");
}

TEST(CurfewPresets, CycleThroughAllFour)
{
    EXPECT_EQ(core::curfew_preset_text(std::nullopt), "21:00-07:00");
    EXPECT_EQ(core::curfew_preset_text(std::string("21:00-7:00")), "22:00-06:00");
    EXPECT_EQ(core::curfew_preset_text(std::string("22:00-06:00")), "20:00-08:00");
    EXPECT_EQ(core::curfew_preset_text(std::string("20:00-08:00")), "23:00-05:00");
    EXPECT_EQ(core::curfew_preset_text(std::string("23:00-05:00")), "21:00-07:00");
    EXPECT_EQ(core::curfew_preset_text(std::string("nonsense")), "21:00-07:00");
}

TEST(AccessStatus, Rules)
{
    const std::optional<std::string> curfew("curfew");
    struct Case {
        const char* name;
        std::optional<std::string> access;
        std::optional<std::string> range;
        std::uint64_t paused_until;
        core::ClockTime now;
        core::AccessStatus expected;
    };
    const Case cases[] = {
        {"overnight curfew at 23:30", curfew, "22:00-06:00", 0, 1410, {true, "Curfew now: blocked until 06:00"}},
        {"overnight curfew at 06:00", curfew, "22:00-06:00", 0, 360, {false, "Allowed now; curfew starts at 22:00"}},
        {"day curfew at 12:00", curfew, "08:00-17:00", 0, 720, {true, "Curfew now: blocked until 17:00"}},
        {"day curfew at 17:00", curfew, "08:00-17:00", 0, 1020, {false, "Allowed now; curfew starts at 08:00"}},
        {"start equals end", curfew, "08:00-08:00", 0, 480, {false, "Allowed now; curfew starts at 08:00"}},
        {"curfew unreadable", curfew, "late", 0, 0, {false, "Curfew not set"}},
        {"curfew missing", curfew, std::nullopt, 0, 0, {false, "Curfew not set"}},
        {"blocked", std::string("blocked"), std::nullopt, 0, 0, {true, "Blocked by your plan"}},
        {"nothing", std::nullopt, std::nullopt, 0, 0, {false, "Always allowed"}},
        {"paused 30 s", std::string("blocked"), std::nullopt, 1030, 0, {true, "Paused: blocked for another 1 min"}},
        {"paused 89 min 1 s wins over a curfew",
            curfew,
            "00:00-23:59",
            1000 + 89 * 60 + 1,
            0,
            {true, "Paused: blocked for another 1 h 30 min"}},
        {"paused exactly 89 min",
            std::nullopt,
            std::nullopt,
            1000 + 89 * 60,
            0,
            {true, "Paused: blocked for another 89 min"}},
        {"pause ended", std::nullopt, std::nullopt, 1000, 0, {false, "Always allowed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::access_status_text(c.access, c.range, c.paused_until, 1000, c.now), c.expected);
    }
}

TEST(RouterAdvice, BrandsByWordAnywhereInTheName)
{
    struct Case {
        const char* maker;
        const char* brand;
    };
    const Case cases[] = {
        {"AVM GmbH", "FRITZ!Box"},
        {"FRITZ!Box 7590", "FRITZ!Box"},
        {"TP-LINK TECHNOLOGIES", "TP-Link"},
        {"Zyxel Communications", "your router"},
        {"", "your router"},
        {"Ubiquiti Inc", "Ubiquiti"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maker);
        EXPECT_EQ(core::router_brand_advice(c.maker).brand, c.brand);
    }
    const auto advice = core::router_brand_advice("Netgear");
    ASSERT_EQ(advice.steps.size(), 5u);
    EXPECT_EQ(advice.steps[1],
        "2. Look for Parental Controls, or Security, then Block Sites, or Access Control. The name varies between "
        "models.");
    EXPECT_EQ(core::router_brand_advice("Acme").steps[1],
        "2. Look for Parental Controls, Access Control, Device Schedule or Block Device. The name varies between "
        "models.");
}

} // namespace
