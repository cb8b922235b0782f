#include "core/devices/device_texts.h"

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

namespace
{

core::DeviceEntry text_entry(std::string kind, std::string mac, std::string address)
{
    core::DeviceEntry e;
    e.kind = std::move(kind);
    e.mac = std::move(mac);
    e.address = std::move(address);
    return e;
}

TEST(DeviceKey, InternetThenHardwareAddressThenIp)
{
    struct Case {
        const char* name;
        core::DeviceEntry entry;
        const char* key;
    };
    const Case cases[] = {
        {"internet keeps its key whatever its address",
            text_entry("internet", "aa:bb:cc:dd:ee:ff", "1.1.1.1"),
            "internet"},
        {"hardware address wins over the IPv4 address",
            text_entry("device", "aa:bb:cc:dd:ee:01", "10.0.0.5"),
            "aa:bb:cc:dd:ee:01"},
        {"no hardware address: ip and the address", text_entry("device", "", "10.0.0.5"), "ip:10.0.0.5"},
        {"neither gives ip: alone", text_entry("device", "", ""), "ip:"},
        {"a device whose address reads internet is not the Internet",
            text_entry("device", "", "internet"),
            "ip:internet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::device_key(c.entry), c.key);
    }
}

TEST(DeviceFilters, KnownOtherAndAwaitingApproval)
{
    struct Case {
        const char* name;
        core::DeviceEntry entry;
        std::set<std::string> keys;
        bool known;
        bool other;
        bool awaits;
    };
    const Case cases[] = {
        {"router with an empty set: known, yet awaits approval",
            text_entry("router", "aa:00:00:00:00:01", "10.0.0.1"),
            {},
            true,
            false,
            true},
        {"trusted router no longer awaits",
            text_entry("router", "aa:00:00:00:00:01", "10.0.0.1"),
            {"aa:00:00:00:00:01"},
            true,
            false,
            false},
        {"this computer never awaits", text_entry("this-pc", "", "10.0.0.2"), {}, true, false, false},
        {"internet never awaits and is not known", text_entry("internet", "", ""), {}, false, false, false},
        {"stranger", text_entry("device", "aa:00:00:00:00:09", "10.0.0.9"), {"ip:10.0.0.9"}, false, true, true},
        {"trusted by hardware address",
            text_entry("phone", "aa:00:00:00:00:09", "10.0.0.9"),
            {"aa:00:00:00:00:09"},
            true,
            true,
            false},
        {"trusted by ip key", text_entry("device", "", "10.0.0.9"), {"ip:10.0.0.9"}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::is_known_device(c.entry, c.keys), c.known);
        EXPECT_EQ(core::is_other_device(c.entry), c.other);
        EXPECT_EQ(core::awaits_approval(c.entry, c.keys), c.awaits);
    }
}

TEST(NetworkStatusLines, CountsOtherDevicesAndTrust)
{
    const auto fixed = std::vector<core::DeviceEntry>{text_entry("internet", "", ""),
        text_entry("router", "aa:00:00:00:00:01", "10.0.0.1"),
        text_entry("this-pc", "aa:00:00:00:00:02", "10.0.0.2")};
    auto with_two = fixed;
    with_two.push_back(text_entry("device", "aa:00:00:00:00:03", "10.0.0.3"));
    with_two.push_back(text_entry("device", "", "10.0.0.4"));
    struct Case {
        const char* name;
        core::DeviceList list;
        std::set<std::string> trusted;
        std::vector<std::string> computers;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"not connected says only that",
            {"", with_two, false},
            {},
            {"a", "b"},
            {"This computer is not connected to a network. Check the cable or Wi-Fi."}},
        {"only the fixed nodes", {"", fixed, true}, {}, {"solo"}, {"0 other device(s) found on your network."}},
        {"empty trusted set: every other device untrusted",
            {"", with_two, true},
            {},
            {},
            {"2 other device(s) found on your network.",
                "2 device(s) are not marked as trusted yet. Open the Map and check that you recognise them."}},
        {"trusted router does not count",
            {"", with_two, true},
            {"aa:00:00:00:00:01", "ip:10.0.0.4"},
            {},
            {"2 other device(s) found on your network.",
                "1 device(s) are not marked as trusted yet. Open the Map and check that you recognise them."}},
        {"all trusted, two computers share",
            {"", with_two, true},
            {"aa:00:00:00:00:03", "ip:10.0.0.4"},
            {"den", "office"},
            {"2 other device(s) found on your network.",
                "You have marked every device on your network as trusted.",
                "Computers sharing this configuration: den, office."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::network_status_lines(c.list, c.trusted, c.computers), c.lines);
    }
}

} // namespace
