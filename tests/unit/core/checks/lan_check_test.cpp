#include "core/checks/lan_check.h"
#include "core/network/network_snapshot.h"

#include <gtest/gtest.h>

namespace
{

core::WiredPortRow port(std::string name, std::optional<std::uint32_t> speed, std::string duplex, bool cable = true)
{
    core::WiredPortRow row;
    row.name = std::move(name);
    row.speed_mbps = speed;
    row.duplex = std::move(duplex);
    row.cable_connected = cable;
    row.link_state = cable ? "up" : "down";
    return row;
}

TEST(CableLinkAdvice, SpeedsAndDuplex)
{
    struct Case {
        const char* name;
        core::WiredPortRow port;
        const char* title;
        bool ok;
        bool half_sentence;
    };
    const Case cases[] = {
        {"unplugged", port("e", 1000, "full", false), "No cable detected", false, false},
        {"no speed", port("e", std::nullopt, "full"), "Connected", true, false},
        {"zero speed counts as slow", port("e", 0, ""), "Connected, but only at 0 Mbps", false, false},
        {"10 Mbps", port("e", 10, "full"), "Connected, but only at 10 Mbps", false, false},
        {"100 Mbps", port("e", 100, "full"), "Connected at 100 Mbps", false, false},
        {"1000 Mbps", port("e", 1000, "full"), "Connected at 1 Gbps", true, false},
        {"2500 Mbps", port("e", 2500, "full"), "Connected at 2.5 Gbps", true, false},
        {"1234 Mbps", port("e", 1234, "full"), "Connected at 1.2 Gbps", true, false},
        {"half duplex spoils a fast link", port("e", 1000, "half"), "Connected at 1 Gbps", false, true},
        {"Half in capitals is not half", port("e", 1000, "Half"), "Connected at 1 Gbps", true, false},
        {"half-duplex word is not half", port("e", 1000, "half-duplex"), "Connected at 1 Gbps", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto row = core::cable_link_advice(c.port);
        EXPECT_EQ(row.title, c.title);
        EXPECT_EQ(row.ok, c.ok);
        EXPECT_FALSE(row.problem);
        EXPECT_EQ(
            row.detail.ends_with(
                "It is running in half-duplex mode, which is slow and usually means a cable or settings problem."),
            c.half_sentence);
    }
}

TEST(LanCheckRows, HealthyNetwork)
{
    core::LanCheckInput input;
    input.connected = true;
    input.this_address = "192.168.1.20";
    input.router_address = "192.168.1.1";
    input.router_answers = true;
    input.other_devices_online = 3;
    input.wired_ports = {port("enp3s0", 1000, "full")};
    const auto rows = core::lan_check_rows(input);
    const std::vector<core::CheckRow> expected{
        {"Connected to a network", "This computer is connected.", true, false},
        {"This computer's address", "192.168.1.20 (given to this computer by your router).", true, false},
        {"Router", "Your router at 192.168.1.1 is answering.", true, false},
        {"Network port enp3s0", "Connected at 1 Gbps. This is a healthy wired connection.", true, false},
        {"Other devices", "3 other device(s) answered.", true, false},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(core::lan_check_summary(rows), "Your local network looks healthy.");
}

TEST(LanCheckRows, UnpluggedPortDependsOnWhetherConnected)
{
    core::LanCheckInput input;
    input.wired_ports = {port("eth0", std::nullopt, "", false)};
    const auto offline = core::lan_check_rows(input);
    ASSERT_EQ(offline.size(), 2u);
    EXPECT_FALSE(offline[0].ok);
    EXPECT_TRUE(offline[1].detail.starts_with("No cable detected. Check that the cable"));
    EXPECT_FALSE(offline[1].ok);
    EXPECT_EQ(core::lan_check_summary(offline), "2 things need a look.");

    input.connected = true;
    const auto online = core::lan_check_rows(input);
    ASSERT_EQ(online.size(), 5u);
    EXPECT_EQ(online[1].detail.substr(0, 23), "It has no address on th");
    EXPECT_EQ(online[2].detail,
        "No router was found. Without a router, nothing on your network can reach the Internet.");
    EXPECT_EQ(online[3].detail, "No cable plugged in, which is fine while you are on Wi-Fi.");
    EXPECT_TRUE(online[3].ok);
    EXPECT_TRUE(online[4].detail.ends_with("(\"AP isolation\" or \"guest network\")."));
    EXPECT_EQ(core::lan_check_summary(online), "2 things need a look.");
    EXPECT_EQ(core::lan_check_summary({}), "Your local network looks healthy.");
    EXPECT_EQ(core::lan_check_summary({{"a", "", false, false}}), "1 thing needs a look.");
}

TEST(CollectAdapterEntries, OnlyWiredHardwarePortsWithTheirAddresses)
{
    core::NetworkSnapshot snapshot;
    core::SnapshotAdapter wired;
    wired.name = "enp3s0";
    wired.mac = "10:fe:ed:00:aa:01";
    wired.interface_index = 2;
    wired.up = true;
    wired.is_wired = true;
    wired.speed_mbps = 1000;
    wired.full_duplex = false;
    core::SnapshotAdapter down = wired;
    down.name = "enp4s0";
    down.interface_index = 3;
    down.up = false;
    core::SnapshotAdapter wifi = wired;
    wifi.name = "wlp2s0";
    wifi.is_wifi = true;
    core::SnapshotAdapter virtual_port = wired;
    virtual_port.name = "veth0";
    virtual_port.is_virtual = true;
    snapshot.adapters = {wifi, wired, virtual_port, down};
    snapshot.ips = {{2, core::Ipv4Address{0xC0A80114}, 24}};
    const auto ports = core::collect_adapter_entries(snapshot);
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].name, "enp3s0");
    EXPECT_EQ(ports[0].ipv4, "192.168.1.20");
    EXPECT_EQ(ports[0].duplex, "half");
    EXPECT_EQ(ports[0].speed_mbps, 1000u);
    EXPECT_EQ(ports[1].link_state, "down");
    EXPECT_EQ(ports[1].duplex, "");
    EXPECT_FALSE(ports[1].speed_mbps);
    EXPECT_FALSE(ports[1].cable_connected);
    EXPECT_EQ(core::adapter_text_in(snapshot, "enp3s0"), "192.168.1.20");
    EXPECT_EQ(core::adapter_text_in(snapshot, "nothing"), "");
    EXPECT_EQ(core::adapter_text_in(std::nullopt, "enp3s0"), "");
}

TEST(CollectAdapterEntries, AddressSkipsLinkLocalOnes)
{
    struct Case {
        const char* name;
        std::vector<core::SnapshotAddress> ips;
        const char* address;
    };
    const Case cases[] = {
        {"link-local before a private one",
            {{2, core::Ipv4Address{0xA9FE0707}, 16}, {2, core::Ipv4Address{0xC0A80114}, 24}},
            "192.168.1.20"},
        {"only a link-local one", {{2, core::Ipv4Address{0xA9FE0707}, 16}}, "169.254.7.7"},
        {"first of two ordinary ones",
            {{2, core::Ipv4Address{0x0A000005}, 8}, {2, core::Ipv4Address{0xC0A80114}, 24}},
            "10.0.0.5"},
        {"another adapter's address only", {{7, core::Ipv4Address{0xC0A80114}, 24}}, ""},
        {"no address", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::NetworkSnapshot snapshot;
        core::SnapshotAdapter wired;
        wired.name = "enp3s0";
        wired.interface_index = 2;
        wired.is_wired = true;
        snapshot.adapters = {wired};
        snapshot.ips = c.ips;
        const auto ports = core::collect_adapter_entries(snapshot);
        ASSERT_EQ(ports.size(), 1u);
        EXPECT_EQ(ports[0].ipv4, c.address);
        EXPECT_EQ(core::adapter_text_in(snapshot, "enp3s0"), c.address);
    }
}

TEST(CollectAdapterEntries, KeepsTheFirst32InAdapterOrder)
{
    struct Case {
        const char* name;
        int adapters;
        std::size_t entries;
    };
    const Case cases[] = {
        {"40 wired adapters", 40, 32},
        {"exactly 32", 32, 32},
        {"31", 31, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::NetworkSnapshot snapshot;
        for (int i = 0; i < c.adapters; ++i) {
            core::SnapshotAdapter wired;
            wired.name = "eth" + std::to_string(i);
            wired.interface_index = static_cast<std::uint32_t>(i + 1);
            wired.is_wired = true;
            snapshot.adapters.push_back(wired);
        }
        const auto ports = core::collect_adapter_entries(snapshot);
        ASSERT_EQ(ports.size(), c.entries);
        for (std::size_t i = 0; i < ports.size(); ++i)
            EXPECT_EQ(ports[i].name, "eth" + std::to_string(i));
    }
}

} // namespace
