#include "core/devices/device_texts.h"
#include "lib/app/app_state.h"
#include "lib/app/state_parts.h"
#include "lib/view/network_refresh.h"
#include "lib/view/view_history_rows.h"

#include <gtest/gtest.h>

namespace
{

core::DeviceLog log_of(std::string name, std::string ip, std::uint64_t last_seen)
{
    core::DeviceLog log;
    log.name = std::move(name);
    log.ip = std::move(ip);
    log.last_seen = last_seen;
    return log;
}

TEST(RememberedLogs, NewestFirstEqualTimesByKeyAndNeverShownOrInternet)
{
    core::History history;
    history.devices["internet"] = log_of("Internet", "", 900);
    history.devices["02:00:00:00:00:0b"] = log_of("B", "10.0.0.11", 500);
    history.devices["02:00:00:00:00:0a"] = log_of("A", "10.0.0.10", 500);
    history.devices["ip:192.168.1.9"] = log_of("", "192.168.1.9", 800);
    history.devices["02:00:00:00:00:01"] = log_of("Shown", "10.0.0.1", 999);
    core::DeviceEntry shown;
    shown.mac = "02:00:00:00:00:01";
    shown.kind = "device";
    const auto logs = lib::remembered_logs(history, std::span(&shown, 1));
    std::vector<std::string> keys;
    for (const auto& [key, log] : logs)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ip:192.168.1.9", "02:00:00:00:00:0a", "02:00:00:00:00:0b"}));

    const auto entries = lib::remembered_device_entries(logs);
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].address, "192.168.1.9");
    EXPECT_TRUE(entries[0].mac.empty());
    EXPECT_EQ(entries[0].name, "Device 192.168.1.9");
    EXPECT_EQ(entries[0].kind, "device");
    EXPECT_FALSE(entries[0].online);
    EXPECT_EQ(entries[1].mac, "02:00:00:00:00:0a");
    EXPECT_EQ(entries[1].address, "10.0.0.10");
    EXPECT_EQ(entries[1].name, "A");
}

lib::AppState refresh_demo_app()
{
    lib::AppState app;
    app.start.real_network = false;
    return app;
}

TEST(RefreshNetworkState, DemoModeTouchesNoHistoryAndKeepsTheSampleEntries)
{
    lib::AppState app = refresh_demo_app();
    lib::refresh_network_state(app);
    EXPECT_EQ(app.devices.entries, core::build_demo_network().devices);
    EXPECT_EQ(app.devices.live_entry_count, app.devices.entries.size());
    EXPECT_TRUE(app.devices.connected);
    EXPECT_TRUE(app.devices.history_store.networks.empty()) << "the sample network never enters the history";
    std::lock_guard lock(app.shared_config->lock);
    EXPECT_EQ(app.shared_config->config.networks.count(core::network_key_of_entries(app.devices.entries)), 1U)
        << "stamped in memory";
}

TEST(RebuildDeviceEntries, AppendsRememberedDevicesOnlyWhileOfflineAreShown)
{
    lib::AppState app = refresh_demo_app();
    lib::refresh_network_state(app);
    const std::size_t live = app.devices.entries.size();
    core::History& history = app.devices.history_store.networks[core::network_key_of_entries(app.devices.entries)];
    history.devices["2c:f0:ee:aa:11:22"] = log_of("Kids-iPad", "192.168.1.71", 100);
    history.devices["ip:192.168.1.73"] = log_of("", "192.168.1.73", 200);
    history.devices["10:fe:ed:00:11:22"] = log_of("Router", "192.168.1.1", 1);
    lib::rebuild_device_entries(app.devices, app.settings);
    EXPECT_EQ(app.devices.entries.size(), live) << "show_offline is off";
    app.settings.show_offline = true;
    lib::rebuild_device_entries(app.devices, app.settings);
    ASSERT_EQ(app.devices.entries.size(), live + 2) << "a device in the snapshot is never appended";
    EXPECT_EQ(app.devices.entries[live].name, "Device 192.168.1.73");
    EXPECT_EQ(app.devices.entries[live + 1].name, "Kids-iPad");
    lib::rebuild_device_entries(app.devices, app.settings);
    EXPECT_EQ(app.devices.entries.size(), live + 2) << "the remembered ones are replaced, not added twice";
    app.settings.show_offline = false;
    lib::rebuild_device_entries(app.devices, app.settings);
    EXPECT_EQ(app.devices.entries.size(), live);
}

TEST(UpdateDeviceHistory, RecordsALiveLookWithStoredNamesAndWritesOnlyWithAPath)
{
    lib::AppState app;
    app.start.real_network = true;
    app.devices.connected = true;
    app.devices.entries = core::build_demo_network().devices;
    app.devices.live_entry_count = app.devices.entries.size();
    const std::string key = core::network_key_of_entries(app.devices.entries);
    app.shared_config->config.networks[key].devices["3c:97:0e:12:34:56"].name = "Lounge Laptop";
    lib::update_device_history(app);
    const core::History& history = app.devices.history_store.networks.at(key);
    EXPECT_EQ(history.devices.count("internet"), 0U);
    EXPECT_EQ(history.devices.size(), app.devices.entries.size() - 1);
    EXPECT_EQ(history.devices.at("3c:97:0e:12:34:56").name, "Lounge Laptop");
    EXPECT_EQ(history.devices.at("a4:83:e7:aa:bb:cc").name, "Hallway-iPhone") << "the probed title";
    EXPECT_EQ(history.devices.at("98:da:c4:00:00:01").name, "Device 192.168.1.101") << "the entry's own name";
    EXPECT_TRUE(history.events.empty()) << "the first look at a network records no events";

    lib::AppState offline;
    offline.start.real_network = true;
    offline.devices.connected = false;
    offline.devices.entries = app.devices.entries;
    lib::update_device_history(offline);
    EXPECT_TRUE(offline.devices.history_store.networks.empty()) << "no network, no history";
}

} // namespace
