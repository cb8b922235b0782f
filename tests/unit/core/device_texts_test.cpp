#include "core/device_texts.h"

#include <gtest/gtest.h>

namespace
{

TEST(DevicesOnlineSummary, Texts)
{
    struct Case {
        bool connected;
        std::size_t devices;
        std::size_t alerts;
        const char* expected;
    };
    const Case cases[] = {
        {false, 5, 3, "Not connected to a network"},
        {true, 0, 0, "0 devices online, nothing needs attention"},
        {true, 1, 0, "1 device online, nothing needs attention"},
        {true, 4, 1, "4 devices online, 1 alert"},
        {true, 4, 2, "4 devices online, 2 alerts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(core::devices_online_summary(c.connected, c.devices, c.alerts), c.expected);
    }
}

TEST(IsNewAlert, OnlyUnseenNewDeviceAndIntruderAlerts)
{
    const std::set<std::string, std::less<>> seen{"[Intruder] Phone is back"};
    struct Case {
        const char* alert;
        bool expected;
    };
    const Case cases[] = {
        {"[Intruder]", true},
        {"[New device] Printer", true},
        {"[New device Printer", false},
        {"[intruder] lower case", false},
        {"[Intruder] Phone is back", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alert);
        EXPECT_EQ(core::is_new_alert(c.alert, seen), c.expected);
    }
}

TEST(StoredKeyNotShown, InternetIsNeverMissing)
{
    const std::set<std::string, std::less<>> shown{"aa:bb:cc:dd:ee:ff"};
    EXPECT_FALSE(core::stored_key_not_shown("internet", {}));
    EXPECT_FALSE(core::stored_key_not_shown("aa:bb:cc:dd:ee:ff", shown));
    EXPECT_TRUE(core::stored_key_not_shown("ip:10.0.0.9", shown));
}

TEST(GroupRowWanted, AllThreeConditions)
{
    const std::vector<bool> shown{true, true, false, true};
    const std::vector<std::optional<std::string>> groups{"Phones", "phones", "Phones", std::nullopt};
    const std::vector<bool> wanted{true, true, true, true};
    EXPECT_TRUE(core::group_row_wanted(0, shown, groups, "Phones", wanted));
    EXPECT_FALSE(core::group_row_wanted(1, shown, groups, "Phones", wanted)) << "byte for byte";
    EXPECT_FALSE(core::group_row_wanted(2, shown, groups, "Phones", wanted)) << "not shown";
    EXPECT_FALSE(core::group_row_wanted(3, shown, groups, "Phones", wanted)) << "no stored group";
    EXPECT_FALSE(core::group_row_wanted(0, shown, groups, "Phones", {false, true, true, true}));
}

} // namespace
