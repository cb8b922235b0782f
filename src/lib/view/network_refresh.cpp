#include "lib/view/network_refresh.h"

#include "core/common/unix_time.h"
#include "core/devices/device_texts.h"
#include "core/devices/device_view_lists.h"
#include "core/devices/scan.h"
#include "core/link/link_address.h"
#include "core/network/vendor.h"
#include "core/store/config_save.h"
#include "core/system/this_pc_kind.h"
#include "lib/state/network_config_save.h"
#include "lib/view/view_history_rows.h"
#include "lib/view/view_refresh.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace lib
{

void refresh_network_state(const ViewParts& parts)
{
    const core::DeviceList list = parts.start.real_network ? core::build_device_list() : core::build_demo_network();
    parts.devices.network_label = list.network_label;
    parts.devices.entries = list.devices;
    parts.devices.connected = list.connected;
    if (parts.settings.probe)
        core::apply_probe_answers(parts.devices.entries, parts.devices.probe_answers);
    if (parts.start.real_network && parts.link.link_state) {
        core::PeerTexts names;
        core::PeerTexts kinds;
        for (const auto& peer : core::list_peers(*parts.link.link_state)) {
            names.emplace_back(peer.address, core::strip_parenthesised_suffix(peer.name));
            kinds.emplace_back(peer.address, peer.kind);
        }
        core::apply_peer_names(parts.devices.entries, names);
        core::apply_computer_kinds(parts.devices.entries, kinds, core::this_pc_kind());
    }
    save_network_config(parts.shared_config,
        parts.start.config_path,
        parts.link.link_name,
        core::network_key_of_entries(parts.devices.entries));
    update_device_history(parts.start, parts.devices, parts.shared_config);
    parts.devices.live_entry_count = parts.devices.entries.size();
    rebuild_device_entries(parts.devices, parts.settings);
}

std::vector<std::pair<std::string, const core::DeviceLog*>> remembered_logs(const core::History& history,
    std::span<const core::DeviceEntry> entries)
{
    std::set<std::string, std::less<>> shown;
    for (const auto& entry : entries)
        shown.insert(core::device_key(entry));
    std::vector<std::pair<std::string, const core::DeviceLog*>> logs;
    for (const auto& [key, log] : history.devices)
        if (key != "internet" && !shown.contains(key))
            logs.emplace_back(key, &log);
    // The map walk gives key order, so a stable sort by time leaves equal times in key order.
    std::stable_sort(logs.begin(), logs.end(), [](const auto& a, const auto& b) {
        return a.second->last_seen > b.second->last_seen;
    });
    return logs;
}

void rebuild_device_entries(DeviceView& devices, const WindowSettings& settings)
{
    if (devices.entries.size() > devices.live_entry_count)
        devices.entries.resize(devices.live_entry_count);
    if (!settings.show_offline || !devices.connected)
        return;
    const auto history = devices.history_store.networks.find(core::network_key_of_entries(devices.entries));
    if (history == devices.history_store.networks.end())
        return;
    std::vector<core::DeviceEntry> remembered =
        remembered_device_entries(remembered_logs(history->second, devices.entries));
    for (auto& entry : remembered) {
        entry.maker = core::mac_vendor_name(entry.mac).value_or(std::string());
        devices.entries.push_back(std::move(entry));
    }
}

void update_device_history(const StartFacts& start, DeviceView& devices, core::SharedConfig& shared_config)
{
    if (!(start.real_network || devices.history_path) || !devices.connected)
        return;
    const std::string network_key = core::network_key_of_entries(devices.entries);
    core::NetworkConfig config;
    {
        std::lock_guard lock(shared_config.lock);
        const auto found = shared_config.config.networks.find(network_key);
        if (found != shared_config.config.networks.end())
            config = found->second;
    }
    std::vector<core::HistoryScanEntry> look;
    look.reserve(devices.entries.size());
    for (const auto& entry : devices.entries) {
        if (entry.kind == "internet")
            continue;
        core::HistoryScanEntry item;
        item.key = core::device_key(entry);
        const auto record = config.devices.find(item.key);
        item.name = core::device_shown_name(entry, record == config.devices.end() ? nullptr : &record->second);
        item.ip = entry.address;
        item.online = entry.online;
        look.push_back(std::move(item));
    }
    core::History& history = core::network_history_entry(devices.history_store, network_key);
    const bool changed = core::history_event_apply(history, core::unix_now_secs(), look);
    if (devices.history_path && changed)
        (void)core::save_history(devices.history_store, *devices.history_path);
}

} // namespace lib
