#include "core/devices/device_view_lists.h"

#include <gtest/gtest.h>

namespace
{

core::DeviceEntry list_entry(std::string kind, std::string name = "Device", std::string host = {})
{
    core::DeviceEntry e;
    e.kind = std::move(kind);
    e.name = std::move(name);
    e.host_name = std::move(host);
    e.address = "192.168.1.9";
    return e;
}

TEST(DeviceShownName, FallsBackFromRecordToTitleToOwnName)
{
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::string host;
        std::string expected;
    };
    const Case cases[] = {
        {"stored name wins", "Den TV", "LGwebOS", "Den TV"},
        {"empty stored name shows the probed title", "", "LGwebOS", "LGwebOS"},
        {"no title either shows the list_entry name", "", "", "Device"},
        {"no record at all", std::nullopt, "", "Device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::DeviceRecord record;
        record.name = c.stored;
        EXPECT_EQ(core::device_shown_name(list_entry("device", "Device", c.host), &record), c.expected);
    }
}

TEST(DeviceRowGroup, ARemovedGroupNoLongerShows)
{
    core::DeviceRecord record;
    record.group = "Kids";
    std::map<std::string, core::GroupDef> groups;
    EXPECT_EQ(core::device_row_group(list_entry("device"), &record, groups, "Device"),
        std::optional<std::string>("Kids"))
        << "a heading without a definition stays";
    groups["Kids"].gone = true;
    EXPECT_EQ(core::device_row_group(list_entry("device"), &record, groups, "Device"), std::nullopt);
}

TEST(DeviceListGroup, ThisComputerWithoutAGroupIsALaptopOrADesktop)
{
    const auto this_pc = list_entry("this-pc");
    EXPECT_EQ(core::device_list_group(this_pc, std::nullopt, "laptop", false), std::optional<std::string>("Laptops"));
    EXPECT_EQ(core::device_list_group(this_pc, std::nullopt, "this-pc", true), std::optional<std::string>("Laptops"));
    EXPECT_EQ(core::device_list_group(this_pc, std::nullopt, "this-pc", false), std::optional<std::string>("Desktops"));
    EXPECT_EQ(core::device_list_group(list_entry("internet"), std::nullopt, "internet", false), std::nullopt);
    EXPECT_EQ(core::device_list_group(list_entry("device"), std::optional<std::string>("Printers"), "printer", false),
        std::optional<std::string>("Printers & Scanners"))
        << "older headings are read as today's";
}

TEST(DeviceFilterMatch, ByConnectionAndNeverForRememberedDevices)
{
    struct Case {
        const char* name;
        std::string kind;
        std::size_t position;
        int filter;
        bool wifi;
        bool expected;
    };
    const Case cases[] = {
        {"all devices", "device", 3, 0, true, true},
        {"cabled only keeps a cabled device", "device", 3, 1, false, true},
        {"cabled only drops a Wi-Fi device", "device", 3, 1, true, false},
        {"Wi-Fi only drops a cabled device", "device", 3, 2, false, false},
        {"the router always passes", "router", 1, 2, false, true},
        {"the Internet node always passes", "internet", 0, 1, true, true},
        {"an unknown filter value passes everything", "device", 3, 7, false, true},
        {"a remembered device never passes", "device", 10, 0, false, false},
        {"a remembered router never passes either", "router", 10, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::device_filter_match(list_entry(c.kind), c.position, 10, c.filter, c.wifi), c.expected);
    }
}

TEST(DeviceOnWifi, TheUsersWordBeatsTheEstimate)
{
    core::DeviceRecord record;
    record.link = "wifi";
    EXPECT_TRUE(core::device_on_wifi(list_entry("pc"), &record, "pc", false));
    record.link = "wired";
    EXPECT_FALSE(core::device_on_wifi(list_entry("phone"), &record, "phone", true));
    EXPECT_TRUE(core::device_on_wifi(list_entry("this-pc"), nullptr, "this-pc", true));
    EXPECT_FALSE(core::device_on_wifi(list_entry("this-pc"), nullptr, "laptop", false)) << "this computer's own state";
    EXPECT_TRUE(core::device_on_wifi(list_entry("phone"), nullptr, "phone", false));
}

TEST(LinkHostOfAddress, TextBeforeTheFirstColon)
{
    core::Peer peer;
    peer.address = "192.168.1.23:47321";
    EXPECT_EQ(core::link_host_of_address(peer), "192.168.1.23");
    peer.address = "192.168.1.23";
    EXPECT_EQ(core::link_host_of_address(peer), "192.168.1.23");
    peer.address = "";
    EXPECT_EQ(core::link_host_of_address(peer), "");
}

TEST(DeviceIsServer, ByKindOrByTheServersGroup)
{
    EXPECT_TRUE(core::device_is_server("nas", std::nullopt));
    EXPECT_TRUE(core::device_is_server("server", std::nullopt));
    EXPECT_TRUE(core::device_is_server("tv", std::optional<std::string>("Servers")));
    EXPECT_FALSE(core::device_is_server("tv", std::optional<std::string>("servers")));
    EXPECT_FALSE(core::device_is_server("pc", std::nullopt));
}

TEST(ThisComputerOnWifi, OnlyWithoutAWiredAdapterUp)
{
    EXPECT_FALSE(core::this_computer_on_wifi(std::nullopt));
    core::NetworkSnapshot snapshot;
    core::SnapshotAdapter wifi;
    wifi.name = "wlan0";
    wifi.up = true;
    wifi.is_wifi = true;
    snapshot.adapters.push_back(wifi);
    EXPECT_TRUE(core::this_computer_on_wifi(snapshot));
    core::SnapshotAdapter cable;
    cable.name = "eth0";
    cable.up = true;
    cable.is_wired = true;
    snapshot.adapters.push_back(cable);
    EXPECT_FALSE(core::this_computer_on_wifi(snapshot));
    snapshot.adapters.back().up = false;
    snapshot.adapters.front().up = false;
    EXPECT_FALSE(core::this_computer_on_wifi(snapshot)) << "no card up";
}

using Groups = std::vector<std::optional<std::string>>;

TEST(GroupList, BuiltInHeadingsInTableOrderThenOthersNaturallyThenEmpty)
{
    struct Case {
        const char* name;
        Groups list_groups;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no device has a group", {std::nullopt, std::nullopt}, {}},
        {"no devices at all", {}, {}},
        {"phones, servers and a custom group",
            {std::string("Phones"), std::string("Kids"), std::string("Servers")},
            {"Servers", "Phones", "Kids"}},
        {"numbers by value, each once",
            {std::string("Room 10"), std::string("Room 9"), std::string("Room 10")},
            {"Room 9", "Room 10"}},
        {"a heading in lower case is a custom group",
            {std::string("servers"), std::string("Servers"), std::string("Attic")},
            {"Servers", "Attic", "servers"}},
        {"empty groups add one empty text at the end",
            {std::string(), std::string("Lights"), std::string(), std::nullopt},
            {"Lights", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::group_list(c.list_groups), c.expected);
    }
}

} // namespace
