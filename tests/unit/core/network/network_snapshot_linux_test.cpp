#include "core/network/adapter_choices.h"
#include "core/network/network_snapshot.h"
#include "core/network/network_snapshot_linux.h"
#include "support/fixture_text.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

using core::LinuxInterfaceFacts;
using core::LinuxSnapshotSources;
using core::NetworkSnapshot;
using test::fixture_text;

LinuxSnapshotSources recorded_sources()
{
    LinuxSnapshotSources sources;
    sources.link_json = fixture_text("iproute2/link.json");
    sources.addr_json = fixture_text("iproute2/addr.json");
    sources.route_json = fixture_text("iproute2/route.json");
    sources.neigh_json = fixture_text("iproute2/neigh.json");
    sources.resolv_conf = fixture_text("iproute2/resolv.conf");
    sources.interfaces["lan0"] = LinuxInterfaceFacts{3, 10000, "full", false, true};
    sources.interfaces["wan1"] = LinuxInterfaceFacts{5, 1000, "half", true, false};
    sources.interfaces["down2"] = LinuxInterfaceFacts{7, -1, "unknown", false, false};
    return sources;
}

NetworkSnapshot read(const LinuxSnapshotSources& sources)
{
    auto snapshot = core::parse_network_snapshot(core::linux_snapshot_text(sources));
    EXPECT_TRUE(snapshot.has_value());
    return snapshot.value_or(NetworkSnapshot{});
}

const core::SnapshotAdapter* adapter(const NetworkSnapshot& s, const std::string& name)
{
    for (const auto& a : s.adapters)
        if (a.name == name)
            return &a;
    return nullptr;
}

TEST(LinuxSnapshot, AdaptersFromLinkListAndSysFacts)
{
    const auto s = read(recorded_sources());
    EXPECT_EQ(adapter(s, "lo"), nullptr) << "no loopback adapter, as on Windows";
    ASSERT_EQ(s.adapters.size(), 6u);
    struct Case {
        const char* name;
        std::uint32_t index;
        const char* mac;
        bool up;
        std::optional<std::uint32_t> speed;
        bool wifi, wired, is_virtual, hardware;
        std::optional<bool> duplex;
    };
    const Case cases[] = {
        {"lan0", 3, "02:11:22:33:44:55", true, 10000, false, true, true, false, true},
        {"wan1", 5, "00:1b:a9:00:00:01", true, 1000, true, false, false, true, false},
        {"down2", 7, "3c:97:0e:00:00:02", false, {}, false, true, false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* a = adapter(s, c.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->interface_index, c.index);
        EXPECT_EQ(a->mac, c.mac);
        EXPECT_EQ(a->up, c.up);
        EXPECT_EQ(a->speed_mbps, c.speed);
        EXPECT_EQ(a->is_wifi, c.wifi);
        EXPECT_EQ(a->is_wired, c.wired);
        EXPECT_EQ(a->is_virtual, c.is_virtual);
        EXPECT_EQ(a->is_hardware, c.hardware);
        EXPECT_EQ(a->full_duplex, c.duplex);
    }
}

TEST(LinuxSnapshot, FactsOfAnotherNamespaceAreNotUsed)
{
    auto sources = recorded_sources();
    sources.interfaces["lan0"].ifindex = 2; // the /sys of another namespace names another device lan0
    const auto s = read(sources);
    const auto* lan = adapter(s, "lan0");
    ASSERT_NE(lan, nullptr);
    EXPECT_FALSE(lan->speed_mbps);
    EXPECT_FALSE(lan->is_virtual);
    EXPECT_TRUE(lan->up) << "what iproute2 says still holds";
}

TEST(LinuxSnapshot, AddressesRoutesAndActiveAdapter)
{
    const auto s = read(recorded_sources());
    ASSERT_EQ(s.ips.size(), 4u) << "lo, lan0 twice, wan1; IPv6 left out";
    EXPECT_EQ(core::ipv4_text(s.ips[1].address), "192.168.7.20");
    EXPECT_EQ(s.ips[1].prefix_length, 24);
    ASSERT_EQ(s.routes.size(), 2u);
    EXPECT_EQ(s.routes[0].interface_index, 5u);
    EXPECT_EQ(s.routes[0].metric, 50u);
    const auto active = core::default_route_adapter(s);
    ASSERT_TRUE(active);
    EXPECT_EQ(active->name, "wan1") << "the lower metric wins";
    EXPECT_EQ(core::ipv4_text(active->gateway), "10.20.0.1");
}

TEST(LinuxSnapshot, NeighbourStatesFollowWindowsWords)
{
    const auto s = read(recorded_sources());
    std::map<std::string, std::string> states;
    for (const auto& n : s.neighbors)
        states[core::ipv4_text(n.address)] = n.state;
    EXPECT_EQ(states["192.168.7.44"], "unreachable") << "FAILED";
    EXPECT_EQ(states["192.168.7.41"], "incomplete");
    EXPECT_EQ(states["192.168.7.31"], "stale");
    EXPECT_EQ(states["192.168.7.40"], "permanent");
    EXPECT_EQ(states["192.168.7.42"], "probe");
    EXPECT_EQ(states["192.168.7.1"], "reachable");
    EXPECT_EQ(s.neighbors.size(), 9u);
}

TEST(LinuxSnapshot, ResolvConfServersBelongToTheDefaultRouteInterface)
{
    const auto s = read(recorded_sources());
    ASSERT_EQ(s.dns.size(), 3u);
    for (const auto& server : s.dns)
        EXPECT_EQ(server.interface_index, 5u);
    EXPECT_EQ(core::public_address_text(s), (std::vector<std::string>{"192.168.7.1", "2001:db8::53"}));
}

TEST(LinuxSnapshot, MultipathAndUnusableDefaultRoutes)
{
    auto sources = recorded_sources();
    sources.route_json = fixture_text("iproute2/route_multipath.json");
    const auto s = read(sources);
    ASSERT_EQ(s.routes.size(), 3u) << "two next hops and the 0.0.0.0/0 route; unreachable and unknown device dropped";
    EXPECT_EQ(core::ipv4_text(s.routes[0].gateway), "192.168.7.1");
    EXPECT_EQ(s.routes[0].metric, 20u);
    EXPECT_EQ(core::ipv4_text(s.routes[1].gateway), "10.20.0.1");
    EXPECT_EQ(core::ipv4_text(s.routes[2].gateway), "192.168.7.254");
    EXPECT_EQ(s.routes[2].metric, 0u);
}

TEST(LinuxSnapshot, DegradedSystemsGiveASnapshotWithoutNetwork)
{
    struct Case {
        const char* name;
        void (*change)(LinuxSnapshotSources&);
        bool active;
    };
    const Case cases[] = {
        {"IPv6 only",
            [](LinuxSnapshotSources& s) {
                s.addr_json = fixture_text("iproute2/addr_ipv6_only.json");
                s.route_json = "[]";
            },
            false},
        {"no default route",
            [](LinuxSnapshotSources& s) {
                s.route_json = R"([{"dst":"192.168.7.0/24","dev":"lan0"}])";
            },
            false},
        {"route list not JSON",
            [](LinuxSnapshotSources& s) {
                s.route_json = "Error: something";
            },
            false},
        {"adapters without address",
            [](LinuxSnapshotSources& s) {
                s.addr_json = "[]";
            },
            false},
        {"addresses without prefix",
            [](LinuxSnapshotSources& s) {
                s.addr_json = R"([{"ifindex":3,"addr_info":[{"family":"inet","local":"192.168.7.20"}]},
                              {"ifindex":5,"addr_info":[{"family":"inet","local":"10.20.0.5"}]}])";
            },
            false},
        {"link list empty",
            [](LinuxSnapshotSources& s) {
                s.link_json = "";
            },
            false},
        {"everything garbage",
            [](LinuxSnapshotSources& s) {
                s.link_json = "{\"ifindex\":1}";
                s.addr_json = "null";
                s.route_json = "[1,2,3]";
                s.neigh_json = "[{\"dst\":5}]";
                s.resolv_conf = std::string("\0\xff nameserver", 14);
            },
            false},
        {"wrong kinds of values",
            [](LinuxSnapshotSources& s) {
                s.link_json =
                    R"([{"ifindex":-3,"ifname":"x"},{"ifindex":"3","ifname":"lan0"},{"ifindex":3,"ifname":5},{"ifindex":9,"ifname":"ok","flags":"UP"}])";
            },
            false},
        {"untouched", [](LinuxSnapshotSources&) {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sources = recorded_sources();
        c.change(sources);
        const auto snapshot = core::parse_network_snapshot(core::linux_snapshot_text(sources));
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(core::default_route_adapter(*snapshot).has_value(), c.active);
    }
}

TEST(LinuxSnapshot, HugeNeighbourTableIsCappedByTheReader)
{
    auto sources = recorded_sources();
    std::string neigh = "[";
    for (int i = 0; i < 10000; ++i) {
        if (i)
            neigh += ',';
        neigh += R"({"dst":"192.168.)" + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256)
            + R"(","dev":"lan0","lladdr":"02:00:00:00:00:01","state":["STALE"]})";
    }
    sources.neigh_json = neigh + "]";
    const auto s = read(sources);
    EXPECT_EQ(s.neighbors.size(), core::snapshot_list_cap);
}

TEST(LinuxSnapshot, ReadsInterfaceFactsFromAFolder)
{
    const auto root = std::filesystem::temp_directory_path() / ("zorvik-sysnet-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const auto devices = root / "devices";
    const auto net = root / "class" / "net";
    std::filesystem::create_directories(devices / "virtual" / "net" / "veth0");
    std::filesystem::create_directories(devices / "pci0000:00" / "net" / "wlan0" / "wireless");
    std::filesystem::create_directories(net);
    std::filesystem::create_directory_symlink("../../devices/virtual/net/veth0", net / "veth0");
    std::filesystem::create_directory_symlink("../../devices/pci0000:00/net/wlan0", net / "wlan0");
    const auto write = [](const std::filesystem::path& path, const char* text) {
        std::ofstream(path) << text;
    };
    write(devices / "virtual" / "net" / "veth0" / "ifindex", "12\n");
    write(devices / "virtual" / "net" / "veth0" / "speed", "10000\n");
    write(devices / "virtual" / "net" / "veth0" / "duplex", "full\n");
    write(devices / "pci0000:00" / "net" / "wlan0" / "ifindex", "3\n");
    write(devices / "pci0000:00" / "net" / "wlan0" / "speed", "-1\n");

    const auto veth = core::read_interface_facts(net, "veth0");
    EXPECT_EQ(veth.ifindex, 12u);
    EXPECT_EQ(veth.speed_mbps, 10000);
    EXPECT_EQ(veth.duplex, "full");
    EXPECT_TRUE(veth.is_virtual);
    EXPECT_FALSE(veth.wireless);

    const auto wlan = core::read_interface_facts(net, "wlan0");
    EXPECT_EQ(wlan.ifindex, 3u);
    EXPECT_EQ(wlan.speed_mbps, -1);
    EXPECT_TRUE(wlan.wireless);
    EXPECT_FALSE(wlan.is_virtual);

    for (const char* name : {"..", ".", "../net", "missing"}) {
        SCOPED_TRACE(name);
        const auto facts = core::read_interface_facts(net, name);
        EXPECT_FALSE(facts.ifindex);
        EXPECT_FALSE(facts.is_virtual);
    }
    std::filesystem::remove_all(root);
}

} // namespace
