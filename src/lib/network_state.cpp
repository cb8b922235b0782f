#include "lib/network_state.h"

#include "core/device_history.h"
#include "core/device_texts.h"
#include "core/scan.h"
#include "core/unix_time.h"
#include "lib/network_config_save.h"

#include <algorithm>
#include <set>

namespace lib
{

void refresh_network_state(AppState& app)
{
    core::DeviceList list = app.real_network ? core::build_device_list() : core::build_demo_network();
    if (app.probe)
        core::apply_probe_answers(list.devices, app.probe_answers);
    app.entries = std::move(list.devices);
    app.live_entry_count = app.entries.size();
    app.network_label = std::move(list.network_label);
    app.connected = list.connected;

    const std::string network_key = core::network_key_of_entries(app.entries);
    save_network_config(app, network_key);

    std::vector<core::HistoryScanEntry> seen;
    for (const core::DeviceEntry& entry : app.entries) {
        if (entry.kind == "internet")
            continue;
        seen.push_back({core::device_key(entry), entry.name, entry.address, entry.online});
    }
    core::History& history = core::network_history_entry(app.history, network_key);
    if (core::history_event_apply(history, core::unix_now_secs(), seen) && app.history_path)
        (void)core::save_history(app.history, *app.history_path);

    rebuild_device_entries(app);
}

void rebuild_device_entries(AppState& app)
{
    app.live_entry_count = std::min(app.live_entry_count, app.entries.size());
    app.entries.resize(app.live_entry_count);
    if (!app.show_offline)
        return;
    std::set<std::string> present;
    for (const core::DeviceEntry& entry : app.entries)
        present.insert(core::device_key(entry));
    const core::History& history = core::network_history_entry(app.history, core::network_key_of_entries(app.entries));
    for (const auto& [key, log] : core::history_devices_in_order(history)) {
        if (key == "internet" || present.contains(key))
            continue;
        core::DeviceEntry entry;
        entry.name = log->name;
        entry.address = log->ip;
        // The key is the hardware address unless the device had none; then it is "ip:" and the address.
        if (!key.starts_with("ip:"))
            entry.mac = key;
        entry.kind = "device";
        entry.online = false;
        app.entries.push_back(std::move(entry));
    }
}

} // namespace lib
