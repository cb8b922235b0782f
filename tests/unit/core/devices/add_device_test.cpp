#include "core/devices/add_device.h"

#include <gtest/gtest.h>

namespace
{

TEST(JoinCode, Escaping)
{
    struct Case {
        const char* name;
        std::string ssid;
        std::string password;
        std::string authentication;
        std::string code;
    };
    const Case cases[] = {
        {"semicolon in the name, no password", "Cafe;Home", "", "WPA2-Personal", "WIFI:T:nopass;S:Cafe\\;Home;;"},
        {"every special character",
            "a;b,c:d\"e\\f",
            "p;q,r:s\"t\\u",
            "WPA2",
            "WIFI:T:WPA;S:a\\;b\\,c\\:d\\\"e\\\\f;P:p\\;q\\,r\\:s\\\"t\\\\u;;"},
        {"wep in any case", "Old", "secret", "Shared wep", "WIFI:T:WEP;S:Old;P:secret;;"},
        {"no authentication text: nopass even with a password", "Home", "secret", "", "WIFI:T:nopass;S:Home;;"},
        {"other characters pass", "Caf\u00e9 \u2603", "x=y&z", "WPA3", "WIFI:T:WPA;S:Caf\u00e9 \u2603;P:x=y&z;;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::wifi_encryption_word(c.ssid, c.password, c.authentication), c.code);
    }
}

TEST(AddDevice, ChoicesAndWays)
{
    ASSERT_EQ(core::add_device_kind_list().size(), 11u);
    EXPECT_EQ(core::add_device_kinds("Phone").label, "Something else");
    EXPECT_EQ(core::add_device_kinds("").picture, "device");
    EXPECT_EQ(core::add_device_kinds("tv").label, "TV, media box or games console");

    struct Case {
        const char* id;
        bool cable;
        const char* title;
        std::size_t tips;
    };
    const Case cases[] = {
        {"light", true, "Smart light: joining by Wi-Fi", 2},
        {"plug", false, "Smart plug: joining by Wi-Fi", 2},
        {"laptop", true, "Laptop: joining with a network cable", 2},
        {"phone", true, "Phone or tablet: joining by Wi-Fi", 2},
        {"speaker", false, "Smart speaker or display: joining by Wi-Fi", 1},
        {"unknown", true, "Something else: joining with a network cable", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto steps = core::add_device_steps(c.id, c.cable);
        EXPECT_EQ(steps.title, c.title);
        EXPECT_EQ(steps.steps.size(), 5u);
        EXPECT_EQ(steps.tips.size(), c.tips);
    }
    EXPECT_EQ(core::add_device_steps("laptop", true).steps.front(),
        "Plug one end of a network cable into the socket on the device.");
    EXPECT_EQ(core::add_device_steps("phone", false).steps.back(), "Wait for \"Connected\" to appear under the name.");
}

} // namespace
