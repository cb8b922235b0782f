#include "core/devices/add_device.h"
#include "lib/checks/wifi_jobs.h"
#include "lib/checks/wifi_list.h"
#include "support/bench_skip.h"
#include "support/qr_decode.h"

#include <string>

#include <gtest/gtest.h>

namespace
{

bool is_black(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgba(0, 0, 0, 255);
}

bool is_white(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgba(255, 255, 255, 255);
}

TEST(JoinCode, VersionOneGeometry)
{
    const auto image = lib::qr_code_image("WIFI:S:a;;");
    ASSERT_TRUE(image);
    // 21 modules of 6 pixels and a border of 18 on each side.
    EXPECT_EQ(image->width(), 162);
    EXPECT_EQ(image->height(), 162);
    // The finder pattern's corner module covers pixels 18 to 23 both ways; the border stays white.
    for (int p = 18; p <= 23; ++p) {
        EXPECT_TRUE(is_black(*image, p, 18));
        EXPECT_TRUE(is_black(*image, 18, p));
    }
    EXPECT_TRUE(is_white(*image, 17, 18));
    EXPECT_TRUE(is_white(*image, 18, 17));
    EXPECT_TRUE(is_white(*image, 0, 0));
    EXPECT_TRUE(is_white(*image, 161, 161));
}

TEST(JoinCode, TooLongForAnyVersionGivesNoPicture)
{
    // Level M holds at most 2331 bytes.
    EXPECT_TRUE(lib::qr_code_image(std::string(2331, 'a')));
    EXPECT_FALSE(lib::qr_code_image(std::string(2332, 'a')));
}

TEST(JoinCode, PictureDecodesToTheJoinText)
{
    struct Case {
        const char* name;
        const char* network;
        const char* password;
        const char* security;
    };
    const Case cases[] = {
        {"plain WPA network", "Home-5G", "lamp-kestrels-5861", "WPA2"},
        {"separators in name and password", "Cafe;Guest:1", "pa;ss\\word,\"x\"", "WPA2-Personal"},
        {"WEP network", "Old", "abcde", "WEP"},
        {"open network", "Corner Cafe Guest", "", ""},
        {"non-ASCII name", "Café Münster", "Schlüssel-2024!", "WPA3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string join = core::wifi_encryption_word(c.network, c.password, c.security);
        const auto image = lib::qr_code_image(join);
        ASSERT_TRUE(image);
        const auto read = test::zbar_decoded(*image);
        if (!read)
            SKIP_OR_FAIL_BENCH() << "zbarimg (zbar-tools) is not installed";
        EXPECT_EQ(*read, join);
    }
}

TEST(WifiLists, JoinedEntryIsStrongestMarkedLaterWinsTies)
{
    auto network = [](const char* name, int signal, bool connected) {
        core::WifiNetwork entry;
        entry.name = name;
        entry.signal = static_cast<std::uint8_t>(signal);
        entry.connected = connected;
        entry.channel = std::to_string(signal);
        return entry;
    };
    struct Case {
        const char* name;
        std::vector<core::WifiNetwork> list;
        std::optional<std::string> channel;
    };
    const Case cases[] = {
        {"none marked", {network("a", 80, false)}, std::nullopt},
        {"strongest marked wins", {network("a", 40, true), network("a", 70, true), network("b", 90, false)}, "70"},
        {"equal signal: the later one", {network("a", 60, true), network("a", 60, true)}, "60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = c.list;
        if (list.size() == 2 && list[0].signal == list[1].signal)
            list[1].channel = "later";
        const auto picked = lib::joined_network_entry(list);
        ASSERT_EQ(picked.has_value(), c.channel.has_value());
        if (picked && list.size() == 2 && list[0].signal == list[1].signal) {
            EXPECT_EQ(picked->channel, "later");
        } else if (picked) {
            EXPECT_EQ(picked->channel, *c.channel);
        }
    }
}

TEST(WifiLists, DemoNetworksInTheirOrder)
{
    const auto networks = lib::demo_wifi_networks();
    ASSERT_EQ(networks.size(), 5u);
    EXPECT_EQ(networks[0].name, "Home-5G");
    EXPECT_TRUE(networks[0].connected);
    EXPECT_TRUE(networks[1].known);
    EXPECT_EQ(networks[3].name, "Corner Cafe Guest");
    EXPECT_EQ(networks[3].kind, "Open");
    EXPECT_EQ(networks[4].signal, 21);
}

} // namespace
