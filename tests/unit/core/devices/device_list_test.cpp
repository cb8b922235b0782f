#include "core/devices/device_list.h"

#include <gtest/gtest.h>

namespace
{

using core::DeviceEntry;
using core::NetworkSnapshot;

core::Ipv4Address ip(const char* text)
{
    return core::parse_ipv4(text).value();
}

// One up adapter (index 4) at 192.168.1.20/24 with its router at 192.168.1.1.
NetworkSnapshot home_network()
{
    NetworkSnapshot s;
    core::SnapshotAdapter ethernet;
    ethernet.name = "Ethernet";
    ethernet.interface_index = 4;
    ethernet.mac = "3c:97:0e:12:34:56";
    ethernet.up = true;
    s.adapters.push_back(ethernet);
    s.ips.push_back({4, ip("192.168.1.20"), 24});
    s.routes.push_back({4, ip("192.168.1.1"), 25});
    return s;
}

void add_neighbour(NetworkSnapshot& s,
    const char* address,
    const char* mac,
    const char* state = "reachable",
    std::uint32_t index = 4)
{
    s.neighbors.push_back({index, ip(address), mac, state});
}

std::vector<std::string> names(const core::DeviceList& list)
{
    std::vector<std::string> out;
    for (const auto& d : list.devices)
        out.push_back(d.name);
    return out;
}

TEST(BuildDeviceList, NoNetworkGivesThisComputerAlone)
{
    struct Case {
        const char* name;
        std::optional<NetworkSnapshot> snapshot;
        std::string computer;
        std::string expected_name;
    };
    NetworkSnapshot down = home_network();
    down.adapters[0].up = false;
    NetworkSnapshot no_route = home_network();
    no_route.routes.clear();
    NetworkSnapshot no_address = home_network();
    no_address.ips.clear();
    const Case cases[] = {
        {"no snapshot", std::nullopt, "study-pc", "study-pc"},
        {"no snapshot and no name", std::nullopt, "", "This computer"},
        {"adapter down", down, "study-pc", "study-pc"},
        {"no default route", no_route, "study-pc", "study-pc"},
        {"adapter without IPv4 address", no_address, "", "This computer"},
        {"empty snapshot", NetworkSnapshot{}, "x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = core::build_device_list_from(c.snapshot, c.computer);
        EXPECT_EQ(list.network_label, "No network");
        EXPECT_FALSE(list.connected);
        ASSERT_EQ(list.devices.size(), 1u);
        EXPECT_EQ(list.devices[0].name, c.expected_name);
        EXPECT_EQ(list.devices[0].kind, "this-pc");
        EXPECT_TRUE(list.devices[0].address.empty());
        EXPECT_TRUE(list.devices[0].online);
    }
}

TEST(BuildDeviceList, FixedEntriesThenNeighbours)
{
    auto s = home_network();
    add_neighbour(s, "192.168.1.1", "10:fe:ed:00:11:22");
    add_neighbour(s, "192.168.1.31", "a4:83:e7:aa:bb:cc", "stale");
    add_neighbour(s, "192.168.1.20", "3c:97:0e:12:34:56", "permanent");
    const auto list = core::build_device_list_from(s, "study-pc");
    EXPECT_EQ(list.network_label, "Primary Network");
    EXPECT_TRUE(list.connected);
    ASSERT_EQ(list.devices.size(), 4u) << "no entry of its own for the router and this computer";
    const DeviceEntry& internet = list.devices[0];
    EXPECT_EQ(internet.name, "Internet");
    EXPECT_EQ(internet.kind, "internet");
    EXPECT_TRUE(internet.address.empty());
    const DeviceEntry& router = list.devices[1];
    EXPECT_EQ(router.name, "Router");
    EXPECT_EQ(router.kind, "router");
    EXPECT_EQ(router.address, "192.168.1.1");
    EXPECT_EQ(router.mac, "10:fe:ed:00:11:22") << "the router takes its neighbour's hardware address";
    EXPECT_EQ(router.maker, "TP-Link");
    const DeviceEntry& self = list.devices[2];
    EXPECT_EQ(self.name, "study-pc");
    EXPECT_EQ(self.kind, "this-pc");
    EXPECT_EQ(self.address, "192.168.1.20");
    EXPECT_EQ(self.mac, "3c:97:0e:12:34:56");
    const DeviceEntry& phone = list.devices[3];
    EXPECT_EQ(phone.name, "Apple");
    EXPECT_EQ(phone.kind, "device");
    EXPECT_EQ(phone.address, "192.168.1.31");
    EXPECT_EQ(phone.maker, "Apple");
    for (const auto& d : list.devices) {
        EXPECT_TRUE(d.online);
        EXPECT_TRUE(d.host_name.empty());
        EXPECT_TRUE(d.web_page.empty());
        EXPECT_TRUE(d.computer_kind.empty());
    }
}

TEST(BuildDeviceList, WhichNeighboursBecomeDevices)
{
    struct Case {
        const char* name;
        const char* address;
        const char* mac;
        const char* state;
        std::uint32_t index;
        bool listed;
    };
    const Case cases[] = {
        {"stale", "192.168.1.40", "00:1b:a9:44:55:66", "stale", 4, true},
        {"permanent", "192.168.1.40", "00:1b:a9:44:55:66", "permanent", 4, true},
        {"delay", "192.168.1.40", "00:1b:a9:44:55:66", "delay", 4, true},
        {"probe", "192.168.1.40", "00:1b:a9:44:55:66", "probe", 4, true},
        {"no state", "192.168.1.40", "00:1b:a9:44:55:66", "", 4, true},
        {"incomplete", "192.168.1.40", "00:1b:a9:44:55:66", "incomplete", 4, false},
        {"unreachable", "192.168.1.40", "00:1b:a9:44:55:66", "unreachable", 4, false},
        {"no hardware address", "192.168.1.40", "", "reachable", 4, false},
        {"other interface", "192.168.1.40", "00:1b:a9:44:55:66", "reachable", 5, false},
        {"subnet broadcast", "192.168.1.255", "00:1b:a9:44:55:66", "reachable", 4, false},
        {"limited broadcast", "255.255.255.255", "00:1b:a9:44:55:66", "permanent", 4, false},
        {"multicast address", "224.0.0.251", "00:1b:a9:44:55:66", "permanent", 4, false},
        {"top multicast address", "239.255.255.250", "00:1b:a9:44:55:66", "permanent", 4, false},
        {"multicast hardware address", "192.168.1.41", "01:00:5e:00:00:fb", "permanent", 4, false},
        {"IPv6 multicast hardware address", "192.168.1.41", "33:33:00:00:00:01", "permanent", 4, false},
        {"broadcast hardware address", "192.168.1.41", "ff:ff:ff:ff:ff:ff", "permanent", 4, false},
        {"just below multicast", "223.255.255.255", "00:1b:a9:44:55:66", "reachable", 4, true},
        {"outside the subnet", "10.0.0.9", "00:1b:a9:44:55:66", "reachable", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = home_network();
        add_neighbour(s, c.address, c.mac, c.state, c.index);
        const auto list = core::build_device_list_from(s, "pc");
        EXPECT_EQ(list.devices.size(), c.listed ? 4u : 3u);
    }
}

TEST(BuildDeviceList, BroadcastFollowsThePrefix)
{
    auto s = home_network();
    s.ips[0] = {4, ip("192.168.0.5"), 23};
    s.routes[0].gateway = ip("192.168.0.1");
    add_neighbour(s, "192.168.1.255", "00:1b:a9:44:55:66");
    add_neighbour(s, "192.168.0.255", "00:1b:a9:44:55:67");
    const auto list = core::build_device_list_from(s, "pc");
    ASSERT_EQ(list.devices.size(), 4u);
    EXPECT_EQ(list.devices[3].address, "192.168.0.255");

    struct Case {
        std::uint8_t prefix;
        const char* own;
        const char* broadcast;
    };
    for (const Case c : {Case{0, "10.1.2.3", "255.255.255.255"},
             Case{32, "10.1.2.3", "10.1.2.3"},
             Case{31, "10.1.2.2", "10.1.2.3"},
             Case{8, "10.1.2.3", "10.255.255.255"},
             Case{40, "10.1.2.3", "10.1.2.3"}}) {
        SCOPED_TRACE(c.prefix);
        NetworkSnapshot n;
        n.neighbors.push_back({1, ip(c.broadcast), "00:1b:a9:44:55:66", "reachable"});
        n.neighbors.push_back({1, ip("10.1.2.9"), "00:1b:a9:44:55:66", "reachable"});
        const auto taken = core::interface_by_index(n, 1, c.prefix, ip(c.own));
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(std::get<2>(taken[0]), ip("10.1.2.9"));
    }
}

TEST(BuildDeviceList, FirstEntryPerAddressAndMakerNames)
{
    auto s = home_network();
    add_neighbour(s, "192.168.1.50", "98:da:c4:00:00:01");
    add_neighbour(s, "192.168.1.50", "98:da:c4:00:00:09");
    add_neighbour(s, "192.168.1.51", "98:da:c4:00:00:02");
    add_neighbour(s, "192.168.1.60", "02:42:ac:11:00:02");
    add_neighbour(s, "192.168.1.52", "98:da:c4:00:00:03");
    add_neighbour(s, "192.168.1.70", "00:00:00:00:00:01");
    add_neighbour(s, "192.168.1.80", "f2:00:00:00:00:09");
    add_neighbour(s, "192.168.1.81", "9c:b6:d0:00:00:01");
    const auto list = core::build_device_list_from(s, "pc");
    EXPECT_EQ(names(list),
        (std::vector<std::string>{"Internet",
            "Router",
            "pc",
            "TP-Link",
            "TP-Link 2",
            "Private-address device",
            "TP-Link 3",
            "Xerox",
            "Private-address device 2",
            "Rivet Networks"}));
    EXPECT_EQ(list.devices[3].mac, "98:da:c4:00:00:01") << "the first entry for an address wins";
    EXPECT_EQ(list.devices[1].mac, "") << "no neighbour at the router's address";
}

TEST(BuildDeviceList, DeviceWithoutMakerKeepsItsName)
{
    auto s = home_network();
    add_neighbour(s, "192.168.1.90", "00:aa:bb:00:00:01"); // not a registered prefix
    add_neighbour(s, "192.168.1.91", "0c:00:00:00:00:01"); // not a registered prefix either
    const auto list = core::build_device_list_from(s, "pc");
    ASSERT_EQ(list.devices.size(), 5u);
    EXPECT_EQ(list.devices[3].maker, "");
    EXPECT_EQ(list.devices[3].name, "Device 192.168.1.90");
    EXPECT_EQ(list.devices[4].name, "Device 192.168.1.91");
}

TEST(BuildDemoNetwork, TheFifteenSampleEntries)
{
    struct Row {
        const char* name;
        const char* kind;
        const char* address;
        const char* mac;
        const char* host_name;
        const char* web_page;
        bool online;
        const char* maker;
    };
    const Row rows[] = {
        {"Internet", "internet", "", "", "", "", true, ""},
        {"Router", "router", "192.168.1.1", "10:fe:ed:00:11:22", "Archer-AX55", "http://192.168.1.1/", true, "TP-Link"},
        {"study-pc", "this-pc", "192.168.1.20", "", "", "", true, ""},
        {"Device 192.168.1.23",
            "pc",
            "192.168.1.23",
            "3c:97:0e:12:34:56",
            "LOUNGE-LAPTOP",
            "",
            true,
            "Wistron InfoComm"},
        {"Device 192.168.1.31", "phone", "192.168.1.31", "a4:83:e7:aa:bb:cc", "Hallway-iPhone", "", true, "Apple"},
        {"Device 192.168.1.40",
            "printer",
            "192.168.1.40",
            "00:1b:a9:44:55:66",
            "BRW001BA9445566",
            "http://192.168.1.40/",
            true,
            "Brother"},
        {"Device 192.168.1.50",
            "switch",
            "192.168.1.50",
            "9c:3d:cf:10:20:30",
            "GS108Ev3",
            "http://192.168.1.50/",
            true,
            "Netgear"},
        {"Device 192.168.1.57",
            "device",
            "192.168.1.57",
            "5c:cf:7f:99:88:77",
            "ESP_998877",
            "http://192.168.1.57/",
            true,
            "Espressif"},
        {"Device 192.168.1.62",
            "device",
            "192.168.1.62",
            "b8:27:eb:01:02:03",
            "raspberrypi",
            "",
            false,
            "Raspberry Pi"},
        {"Device 192.168.1.101", "device", "192.168.1.101", "98:da:c4:00:00:01", "", "", true, "TP-Link"},
        {"Device 192.168.1.102", "device", "192.168.1.102", "98:da:c4:00:00:02", "", "", true, "TP-Link"},
        {"Device 192.168.1.103", "device", "192.168.1.103", "98:da:c4:00:00:03", "", "", true, "TP-Link"},
        {"Device 192.168.1.104", "device", "192.168.1.104", "98:da:c4:00:00:04", "", "", true, "TP-Link"},
        {"Device 192.168.1.105", "device", "192.168.1.105", "98:da:c4:00:00:05", "", "", true, "TP-Link"},
        {"Device 192.168.1.106", "device", "192.168.1.106", "98:da:c4:00:00:06", "", "", true, "TP-Link"},
    };
    const auto list = core::build_demo_network();
    EXPECT_EQ(list.network_label, "Primary Network");
    EXPECT_TRUE(list.connected);
    ASSERT_EQ(list.devices.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        const auto& d = list.devices[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(d.name, r.name);
        EXPECT_EQ(d.kind, r.kind);
        EXPECT_EQ(d.address, r.address);
        EXPECT_EQ(d.mac, r.mac);
        EXPECT_EQ(d.host_name, r.host_name);
        EXPECT_EQ(d.web_page, r.web_page);
        EXPECT_EQ(d.online, r.online);
        EXPECT_EQ(d.maker, r.maker);
        EXPECT_EQ(d.computer_kind, "");
    }
}

} // namespace
