#include "core/devices/device_records.h"
#include "core/devices/device_texts.h"
#include "lib/app/demo_state.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace
{

constexpr std::uint64_t demo_now = 2000000000;
using Kind = core::HistoryEvent::Kind;

core::DeviceEntry demo_entry(std::string name, std::string address, std::string mac, std::string kind, bool online)
{
    core::DeviceEntry e;
    e.name = std::move(name);
    e.address = std::move(address);
    e.mac = std::move(mac);
    e.kind = std::move(kind);
    e.online = online;
    return e;
}

TEST(DemoHistory, OneDeviceGivesFourLogsAndThreeEvents)
{
    const std::vector<core::DeviceEntry> entries{demo_entry("Internet", "", "", "internet", true),
        demo_entry("Router", "192.168.1.1", "10:fe:ed:00:11:22", "router", true)};
    core::HistoryStore store;
    lib::fill_demo_history(store, "net", entries, {}, demo_now);
    const core::History& history = store.networks.at("net");
    ASSERT_EQ(history.devices.size(), 4U);
    EXPECT_FALSE(history.devices.contains("internet"));
    const core::DeviceLog& router = history.devices.at("10:fe:ed:00:11:22");
    EXPECT_EQ(router.name, "Router");
    EXPECT_EQ(router.first_seen, demo_now - 144000);
    EXPECT_EQ(router.last_seen, demo_now);
    EXPECT_EQ(router.joins, 0U);
    EXPECT_EQ(router.online_secs, 72000U);
    const core::DeviceLog& plug = history.devices.at("ip:192.168.1.73");
    EXPECT_EQ(plug.name, "Old Smart Plug");
    EXPECT_EQ(plug.last_seen, demo_now - 720000);
    EXPECT_EQ(plug.joins, 3U);
    EXPECT_FALSE(plug.online);

    // Logs 1 to 3 are the gone devices: joined, left, joined.
    ASSERT_EQ(history.events.size(), 3U);
    EXPECT_EQ(history.events[0].t, demo_now - 10800);
    EXPECT_EQ(history.events[0].key, "ip:192.168.1.73");
    EXPECT_EQ(history.events[0].kind, Kind::Joined);
    EXPECT_EQ(history.events[1].name, "Spare Laptop");
    EXPECT_EQ(history.events[1].kind, Kind::Left);
    EXPECT_EQ(history.events[2].t, demo_now - 600);
    EXPECT_EQ(history.events[2].name, "Kids-iPad");
    EXPECT_EQ(history.last_look, demo_now);
}

TEST(DemoHistory, LogsFollowTheEntriesAndEventsComeOldestFirst)
{
    std::vector<core::DeviceEntry> entries{demo_entry("Internet", "", "", "internet", true)};
    for (int i = 0; i < 9; ++i) {
        const std::string n = std::to_string(i);
        entries.push_back(demo_entry("dev" + n, "192.168.1." + std::to_string(100 + i), "", "device", i % 2 == 0));
    }
    entries[2].host_name = "Probed Title";
    core::NetworkConfig network;
    core::set_device_name(network.devices, core::device_key(entries[3]), "Stored Name", "demo", demo_now);
    core::set_device_name(network.devices, core::device_key(entries[4]), "", "demo", demo_now);
    entries[4].host_name = "Probe Wins Over Empty";

    core::HistoryStore store;
    lib::fill_demo_history(store, "net", entries, network, demo_now);
    const core::History& history = store.networks.at("net");
    ASSERT_EQ(history.devices.size(), 12U);
    const core::DeviceLog& second = history.devices.at("ip:192.168.1.101");
    EXPECT_EQ(second.name, "Probed Title");
    EXPECT_EQ(second.first_seen, demo_now - 144000 - 190800);
    EXPECT_EQ(second.last_seen, demo_now - 7200 - 3600) << "offline: last seen a while ago";
    EXPECT_EQ(second.joins, 1U);
    EXPECT_EQ(second.online_secs, 72000U + 40200U);
    EXPECT_EQ(history.devices.at("ip:192.168.1.102").name, "Stored Name");
    EXPECT_EQ(history.devices.at("ip:192.168.1.103").name, "Probe Wins Over Empty");
    EXPECT_EQ(history.devices.at("ip:192.168.1.105").joins, 0U) << "i modulo 5";

    ASSERT_EQ(history.events.size(), 7U);
    EXPECT_EQ(history.events.front().t, demo_now - 180000);
    EXPECT_EQ(history.events.front().key, "ip:192.168.1.107");
    EXPECT_EQ(history.events.back().t, demo_now - 600);
    EXPECT_EQ(history.events.back().key, "ip:192.168.1.101");
    EXPECT_TRUE(std::is_sorted(history.events.begin(), history.events.end(), [](const auto& a, const auto& b) {
        return a.t < b.t;
    }));
    EXPECT_EQ(history.events[3].kind, Kind::New) << "log 4";
}

TEST(DemoHistory, ReplacesTheNetworksOldHistoryAndLeavesOthers)
{
    core::HistoryStore store;
    core::History old;
    old.devices["stale"] = {};
    old.events.push_back({1, "stale", "Stale", Kind::New});
    store.networks["net"] = old;
    store.networks["other"] = old;
    lib::fill_demo_history(store, "net", {}, {}, 100);
    const core::History& history = store.networks.at("net");
    EXPECT_FALSE(history.devices.contains("stale"));
    EXPECT_EQ(history.devices.size(), 3U);
    for (const auto& [key, log] : history.devices) {
        SCOPED_TRACE(key);
        EXPECT_EQ(log.first_seen, 0U) << "times before 1970 become 0";
        EXPECT_EQ(log.last_seen, 0U);
    }
    EXPECT_EQ(store.networks.at("other"), old);
}

TEST(DemoHistory, HostileEntriesAreLogged)
{
    std::vector<core::DeviceEntry> entries;
    const std::string huge(10000, 'h');
    entries.push_back(demo_entry(huge, "192.168.1.9", "aa:bb:cc:dd:ee:ff", "device", true));
    entries.push_back(demo_entry("<b>x</b>\x01", "192.168.1.9", "aa:bb:cc:dd:ee:ff", "device", false));
    entries.push_back(demo_entry("", "", "", "device", false));
    core::HistoryStore store;
    lib::fill_demo_history(store, "net", entries, {}, demo_now);
    const core::History& history = store.networks.at("net");
    EXPECT_EQ(history.devices.at("aa:bb:cc:dd:ee:ff").name, "<b>x</b>\x01") << "the later demo_entry of a key wins";
    EXPECT_TRUE(history.devices.contains("ip:"));
    EXPECT_EQ(history.events.size(), 5U);
}

TEST(DemoSamples, SharedFoldersAndPrinters)
{
    const auto folders = lib::demo_shared_folders();
    ASSERT_EQ(folders.size(), 2U);
    EXPECT_EQ(folders[0].name, "Documents");
    EXPECT_EQ(folders[0].path, "/home/study/Documents");
    EXPECT_TRUE(folders[0].guest_ok);
    EXPECT_FALSE(folders[0].writable);
    EXPECT_TRUE(folders[0].can_stop);
    EXPECT_EQ(folders[1].name, "Backups");
    EXPECT_FALSE(folders[1].guest_ok);
    EXPECT_TRUE(folders[1].writable);
    EXPECT_FALSE(folders[1].can_stop);

    const core::PrintersAnswer printers = lib::demo_printers();
    ASSERT_EQ(printers.printers.size(), 2U);
    EXPECT_EQ(printers.printers[0].name, "Office_Laser");
    EXPECT_TRUE(printers.printers[0].is_default);
    EXPECT_EQ(printers.printers[0].sharing, core::PrinterSharing::Shared);
    EXPECT_EQ(printers.printers[1].name, "Photo_Printer");
    EXPECT_EQ(printers.printers[1].sharing, core::PrinterSharing::NotShared);
    EXPECT_TRUE(printers.software_present && printers.spooler_running);
    EXPECT_EQ(printers.sharing, core::PrinterSharingState::On);
}

} // namespace
