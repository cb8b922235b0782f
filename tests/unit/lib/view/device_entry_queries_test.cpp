#include "core/devices/device_kinds.h"
#include "core/network/ip_address.h"
#include "lib/app/app_state.h"
#include "lib/app/state_parts.h"
#include "lib/view/device_entry_queries.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

core::DeviceEntry entry(std::string kind, std::string address, bool online, std::string mac = {})
{
    core::DeviceEntry e;
    e.kind = std::move(kind);
    e.address = std::move(address);
    e.online = online;
    e.mac = std::move(mac);
    e.name = e.address.empty() ? e.kind : "host-" + e.address;
    return e;
}

constexpr const char* router_mac = "00:11:22:33:44:55";

lib::AppState demo_app(std::vector<core::DeviceEntry> entries, std::size_t live)
{
    lib::AppState app;
    app.start.real_network = false;
    app.devices.connected = true;
    app.devices.entries = std::move(entries);
    app.devices.live_entry_count = live;
    return app;
}

core::DeviceRecord with_icon(std::optional<std::string> icon)
{
    core::DeviceRecord record;
    record.icon = std::move(icon);
    return record;
}

core::DeviceRecord with_name(std::optional<std::string> name)
{
    core::DeviceRecord record;
    record.name = std::move(name);
    return record;
}

void put_record(lib::AppState& app, const std::string& device, core::DeviceRecord record)
{
    app.shared_config->config.networks[router_mac].devices[device] = std::move(record);
}

TEST(LanCheckInput, ReadsThisComputerRouterAndOthersFromTheEntries)
{
    struct Case {
        const char* name;
        std::vector<core::DeviceEntry> entries;
        std::string this_address;
        std::optional<std::string> router_address;
        bool router_online;
        std::size_t others_online;
    };
    const std::vector<Case> cases = {
        {"no router entry: none and offline, others still counted",
            {entry("this-pc", "192.168.1.10", true),
                entry("device", "192.168.1.20", true),
                entry("pc", "192.168.1.21", true)},
            "192.168.1.10",
            std::nullopt,
            false,
            2},
        {"this-pc with an empty address passed over for the next one",
            {entry("this-pc", "", true), entry("this-pc", "192.168.1.11", true), entry("router", "192.168.1.1", true)},
            "192.168.1.11",
            "192.168.1.1",
            true,
            0},
        {"first router decides, even with an empty address",
            {entry("router", "", false), entry("router", "192.168.1.254", true)},
            "",
            "",
            false,
            0},
        {"internet, router and this-pc never counted; offline and remembered ones neither",
            {entry("internet", "", true),
                entry("router", "10.0.0.1", true),
                entry("this-pc", "10.0.0.2", true),
                entry("device", "10.0.0.3", false),
                entry("printer", "10.0.0.4", true)},
            "10.0.0.2",
            "10.0.0.1",
            true,
            1},
        {"no entries at all", {}, "", std::nullopt, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto app = demo_app(c.entries, c.entries.size());
        const auto input = lib::lan_check_input(app.start, app.devices);
        EXPECT_EQ(input.this_address, c.this_address);
        EXPECT_EQ(input.router_address, c.router_address);
        EXPECT_EQ(input.router_answers, c.router_online);
        EXPECT_EQ(input.other_devices_online, c.others_online);
        EXPECT_TRUE(input.wired_ports.empty()) << "demo mode has no adapters";
        EXPECT_TRUE(input.connected);
    }
}

TEST(LanCheckInput, CopiesConnectedAndKeepsAtMost32WiredAdapters)
{
    auto app = demo_app({}, 0);
    app.devices.connected = false;
    EXPECT_FALSE(lib::lan_check_input(app.start, app.devices).connected);

    core::NetworkSnapshot snapshot;
    for (std::uint32_t i = 0; i < 40; ++i) {
        core::SnapshotAdapter adapter;
        adapter.name = "eth" + std::to_string(i);
        adapter.interface_index = i;
        adapter.is_wired = true;
        adapter.is_wifi = i == 0;
        snapshot.adapters.push_back(adapter);
    }
    const auto input = lib::lan_check_input_from(app.devices, snapshot);
    ASSERT_EQ(input.wired_ports.size(), 32u);
    EXPECT_EQ(input.wired_ports.front().name, "eth1") << "Wi-Fi adapters are no wired ports";
    EXPECT_TRUE(lib::lan_check_input_from(app.devices, std::nullopt).wired_ports.empty());
}

TEST(LanCheckInput, RouterWhoseAddressNoLongerResolvesIsNotAnswering)
{
    struct Case {
        const char* name;
        const char* neighbour_address;
        const char* state;
        bool router_answers;
    };
    const Case cases[] = {
        {"reachable", "10.77.0.1", "reachable", true},
        {"stale is still known", "10.77.0.1", "stale", true},
        {"resolution under way", "10.77.0.1", "incomplete", false},
        {"resolution failed", "10.77.0.1", "unreachable", false},
        {"another address failed", "10.77.0.9", "unreachable", true},
        {"no neighbour entry keeps the list's word", nullptr, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto app = demo_app({entry("router", "10.77.0.1", true), entry("this-pc", "10.77.0.10", true)}, 2);
        core::NetworkSnapshot snapshot;
        if (c.neighbour_address) {
            core::SnapshotNeighbor neighbour;
            neighbour.address = *core::parse_ipv4(c.neighbour_address);
            neighbour.state = c.state;
            snapshot.neighbors.push_back(neighbour);
        }
        const auto input = lib::lan_check_input_from(app.devices, snapshot);
        EXPECT_EQ(input.router_answers, c.router_answers);
        EXPECT_EQ(input.router_address, std::optional<std::string>("10.77.0.1"));
    }
    // A router the list already has offline stays offline whatever the table says.
    const auto app = demo_app({entry("router", "10.77.0.1", false)}, 1);
    EXPECT_FALSE(lib::lan_check_input_from(app.devices, core::NetworkSnapshot{}).router_answers);
}

TEST(ListNetworkComputers, ListsOnlyLiveOnlineAddressedOthersInOrder)
{
    auto app = demo_app(
        {
            entry("internet", "", true),
            entry("router", "192.168.1.1", true, router_mac),
            entry("this-pc", "192.168.1.10", true),
            entry("device", "192.168.1.20", false, "aa:00:00:00:00:20"),
            entry("device", "", true),
            entry("device", "192.168.1.30", true, "aa:00:00:00:00:30"),
            // Remembered from the history: online flags there must not matter.
            entry("device", "192.168.1.40", true, "aa:00:00:00:00:40"),
        },
        6);
    put_record(app, "aa:00:00:00:00:30", with_icon("nas"));
    put_record(app, "aa:00:00:00:00:40", with_icon("pc"));
    put_record(app, router_mac, with_icon("pc"));
    app.sharing.computer_kinds = {{"192.168.9.9", "old"}};

    const auto computers = lib::list_network_computers(app);
    const std::vector<lib::NetworkComputer> expected = {
        {"host-192.168.1.1", "192.168.1.1", false},
        {"host-192.168.1.30", "192.168.1.30", true},
    };
    EXPECT_EQ(computers, expected);
    EXPECT_EQ(app.sharing.computer_kinds.count("192.168.9.9"), 0u) << "the old map is replaced";
    EXPECT_EQ(app.sharing.computer_kinds.at("192.168.1.1"), "router") << "the router keeps its kind over the icon";
    EXPECT_EQ(app.sharing.computer_kinds.at("192.168.1.30"), "nas");
    EXPECT_EQ(app.sharing.computer_kinds.count("192.168.1.40"), 0u);
    EXPECT_EQ(app.sharing.computer_kinds.size(), 3u);
}

TEST(ListNetworkComputers, NamesByRecordThenTitleThenEntryName)
{
    struct Case {
        const char* name;
        std::optional<std::string> record_name;
        std::string title;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"record name wins over the probe's title", "Study PC", "DESKTOP-42", "Study PC"},
        {"empty record name falls to the title", "", "DESKTOP-42", "DESKTOP-42"},
        {"no record name: title", std::nullopt, "DESKTOP-42", "DESKTOP-42"},
        {"neither: entry name", std::nullopt, "", "host-192.168.1.30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = entry("device", "192.168.1.30", true, "aa:00:00:00:00:30");
        device.host_name = c.title;
        auto app = demo_app({entry("router", "192.168.1.1", true, router_mac), device}, 2);
        put_record(app, "aa:00:00:00:00:30", with_name(c.record_name));
        const auto computers = lib::list_network_computers(app);
        ASSERT_EQ(computers.size(), 2u);
        EXPECT_EQ(computers[1].display_name, c.expected);
    }
}

TEST(ListNetworkComputers, ThisComputerKindFromItsIconElseTheLaptopCheck)
{
    const std::string by_chassis = core::this_computer_is_laptop() ? "laptop" : "this-pc";
    struct Case {
        const char* name;
        std::optional<std::string> icon;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"known icon laptop", "laptop", "laptop"},
        {"known icon server", "server", "server"},
        {"icon that is no kind", "banana", by_chassis},
        {"no record", std::nullopt, by_chassis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = demo_app({entry("router", "192.168.1.1", false, router_mac),
                                entry("this-pc", "192.168.1.10", true, "aa:00:00:00:00:10")},
            2);
        if (c.icon)
            put_record(app, "aa:00:00:00:00:10", with_icon(c.icon));
        EXPECT_TRUE(lib::list_network_computers(app).empty());
        EXPECT_EQ(app.sharing.computer_kinds, (std::map<std::string, std::string>{{"this", c.expected}}));
    }
}

TEST(ListNetworkComputers, RecordsOfAnotherNetworkAreNotUsed)
{
    auto app = demo_app({entry("router", "192.168.1.1", true, "00:00:00:00:00:99"),
                            entry("device", "192.168.1.30", true, "aa:00:00:00:00:30")},
        2);
    put_record(app, "aa:00:00:00:00:30", with_name("Study PC"));
    const auto computers = lib::list_network_computers(app);
    ASSERT_EQ(computers.size(), 2u);
    EXPECT_EQ(computers[1].display_name, "host-192.168.1.30");
}

TEST(ListNetworkComputers, LiveCountPastTheEntriesIsHarmless)
{
    auto app = demo_app({entry("device", "192.168.1.30", true, "aa:00:00:00:00:30")}, 99);
    EXPECT_EQ(lib::list_network_computers(app).size(), 1u);
}

} // namespace
