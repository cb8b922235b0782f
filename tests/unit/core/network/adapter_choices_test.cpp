#include "core/network/adapter_choices.h"

#include <gtest/gtest.h>

namespace
{

using core::NetworkSnapshot;
using core::SnapshotAdapter;

core::Ipv4Address ip(const char* text)
{
    return core::parse_ipv4(text).value();
}

SnapshotAdapter make_adapter(const char* name,
    std::uint32_t index,
    bool up,
    const char* mac = "",
    bool wifi = false,
    bool hardware = true,
    bool is_virtual = false)
{
    SnapshotAdapter a;
    a.name = name;
    a.interface_index = index;
    a.up = up;
    a.mac = mac;
    a.is_wifi = wifi;
    a.is_hardware = hardware;
    a.is_virtual = is_virtual;
    return a;
}

TEST(DefaultRouteAdapter, LowestMetricFirstOnTies)
{
    struct Case {
        const char* name;
        std::vector<core::SnapshotRoute> routes;
        std::optional<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"25 before 35", {{1, ip("10.0.1.1"), 25}, {2, ip("10.0.2.1"), 35}}, 1},
        {"35 before 25", {{2, ip("10.0.2.1"), 35}, {1, ip("10.0.1.1"), 25}}, 1},
        {"equal metrics keep the first", {{2, ip("10.0.2.1"), 25}, {1, ip("10.0.1.1"), 25}}, 2},
        {"down adapter never chosen", {{3, ip("10.0.3.1"), 1}}, std::nullopt},
        {"interface without IPv4 never chosen", {{4, ip("10.0.4.1"), 1}}, std::nullopt},
        {"route to an unknown interface", {{9, ip("10.0.9.1"), 1}}, std::nullopt},
        {"down adapter skipped for a worse one", {{3, ip("10.0.3.1"), 1}, {2, ip("10.0.2.1"), 90}}, 2},
        {"no routes", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkSnapshot s;
        s.adapters = {make_adapter("one", 1, true),
            make_adapter("two", 2, true),
            make_adapter("three", 3, false),
            make_adapter("four", 4, true)};
        s.ips = {{1, ip("10.0.1.5"), 24}, {2, ip("10.0.2.5"), 24}, {3, ip("10.0.3.5"), 24}};
        s.routes = c.routes;
        const auto active = core::default_route_adapter(s);
        ASSERT_EQ(active.has_value(), c.expected.has_value());
        if (active) {
            EXPECT_EQ(active->interface_index, *c.expected);
            EXPECT_EQ(active->prefix_length, 24);
        }
    }
}

TEST(LinkLocalIpv4Skip, PrefersRoutableAddresses)
{
    NetworkSnapshot s;
    s.ips = {{1, ip("169.254.10.1"), 16},
        {1, ip("192.168.1.20"), 24},
        {2, ip("169.254.10.1"), 16},
        {2, ip("169.254.10.2"), 16},
        {3, ip("169.253.0.1"), 16}};
    EXPECT_EQ(core::link_local_ipv4_skip(s, 1)->first, ip("192.168.1.20"));
    EXPECT_EQ(core::link_local_ipv4_skip(s, 1)->second, 24);
    EXPECT_EQ(core::link_local_ipv4_skip(s, 2)->first, ip("169.254.10.1"));
    EXPECT_EQ(core::link_local_ipv4_skip(s, 3)->first, ip("169.253.0.1"));
    EXPECT_FALSE(core::link_local_ipv4_skip(s, 4));
}

TEST(SortedUniqueTexts, HardwareWifiCardsByNameAtMostEight)
{
    NetworkSnapshot s;
    for (const char* name :
        {"Wi-Fi 9", "Wi-Fi 3", "Wi-Fi 1", "Wi-Fi 8", "Wi-Fi 2", "Wi-Fi 7", "Wi-Fi 5", "Wi-Fi 6", "Wi-Fi 4"})
        s.adapters.push_back(make_adapter(name, 1, true, "", true));
    s.adapters.push_back(make_adapter("Virtual Wi-Fi", 2, true, "", true, false));
    s.adapters.push_back(make_adapter("Ethernet", 3, true));
    s.adapters.push_back(make_adapter("Wi-Fi 1", 4, false, "", true));
    const auto cards = core::sorted_unique_texts(s);
    ASSERT_EQ(cards.size(), 8u);
    EXPECT_EQ(cards[0], std::make_pair(std::string("Wi-Fi 1"), false)) << "down before up for equal names";
    EXPECT_EQ(cards[1], std::make_pair(std::string("Wi-Fi 1"), true));
    EXPECT_EQ(cards[7].first, "Wi-Fi 7");
}

TEST(WiredAdaptersList, DistinctSortedOwnAddresses)
{
    NetworkSnapshot s;
    s.adapters = {make_adapter("b", 1, true, "bb:00:00:00:00:01"),
        make_adapter("a", 2, false, "aa:00:00:00:00:01"),
        make_adapter("dup", 3, true, "bb:00:00:00:00:01"),
        make_adapter("virtual", 4, true, "00:15:5d:00:00:01", false, true, true),
        make_adapter("software", 5, true, "00:15:5d:00:00:02", false, false),
        make_adapter("no mac", 6, true, "")};
    EXPECT_EQ(core::wired_adapters_list(s), (std::vector<std::string>{"aa:00:00:00:00:01", "bb:00:00:00:00:01"}));
}

TEST(PublicAddressText, ActiveAdapterFirstDistinctAtMostSix)
{
    NetworkSnapshot s;
    s.adapters = {make_adapter("other", 2, true), make_adapter("active", 1, true), make_adapter("down", 3, false)};
    s.ips = {{1, ip("192.168.1.20"), 24}};
    s.routes = {{1, ip("192.168.1.1"), 1}};
    s.dns = {{2, "192.0.2.53"}, {2, "192.168.1.1"}, {1, "192.168.1.1"}, {3, "198.51.100.1"}, {1, "0.0.0.0"}, {1, "::"}};
    EXPECT_EQ(core::public_address_text(s), (std::vector<std::string>{"192.168.1.1", "192.0.2.53"}));

    for (int i = 0; i < 7; ++i)
        s.dns.push_back({1, "10.0.0." + std::to_string(i + 1)});
    EXPECT_EQ(core::public_address_text(s).size(), 6u);

    s.routes.clear();
    s.dns = {{1, "10.0.0.1"}, {2, "10.0.0.2"}, {3, "10.0.0.3"}};
    EXPECT_EQ(core::public_address_text(s), (std::vector<std::string>{"10.0.0.2", "10.0.0.1"}))
        << "without an active adapter every up adapter in adapter order";
}

} // namespace
