#include "lib/view/device_entry_queries.h"

#include "core/devices/device_kinds.h"
#include "core/devices/device_texts.h"
#include "core/network/ip_address.h"

#include <algorithm>
#include <mutex>

namespace lib
{

namespace
{

bool is_computer_kind(const std::string& kind)
{
    return kind == "pc" || kind == "vm" || kind == "laptop" || kind == "nas" || kind == "server";
}

/// A copy of the current network's records, taken under the configuration lock; empty when there are none.
core::NetworkConfig current_network_copy(const DeviceView& devices, core::SharedConfig* shared_config)
{
    const std::string key = core::network_key_of_entries(devices.entries);
    if (!shared_config)
        return {};
    std::lock_guard lock(shared_config->lock);
    const auto& networks = shared_config->config.networks;
    const auto found = networks.find(key);
    return found == networks.end() ? core::NetworkConfig{} : found->second;
}

const core::DeviceRecord* record_of_entry(const core::NetworkConfig& config, const core::DeviceEntry& entry)
{
    const auto found = config.devices.find(core::device_key(entry));
    return found == config.devices.end() ? nullptr : &found->second;
}

bool router_unresolved(const core::NetworkSnapshot& snapshot, const std::string& router_address)
{
    const auto router = core::parse_ipv4(router_address);
    if (!router)
        return false;
    return std::any_of(snapshot.neighbors.begin(), snapshot.neighbors.end(), [&](const core::SnapshotNeighbor& n) {
        return n.address == *router && (n.state == "incomplete" || n.state == "unreachable" || n.state == "failed");
    });
}

} // namespace

core::LanCheckInput lan_check_input_from(const DeviceView& devices,
    const std::optional<core::NetworkSnapshot>& snapshot)
{
    core::LanCheckInput input;
    bool this_found = false;
    bool router_found = false;
    for (const auto& entry : devices.entries) {
        if (entry.kind == "this-pc") {
            if (!this_found && !entry.address.empty()) {
                input.this_address = entry.address;
                this_found = true;
            }
        } else if (entry.kind == "router") {
            if (!router_found) {
                input.router_address = entry.address;
                input.router_answers = entry.online;
                router_found = true;
            }
        } else if (entry.kind != "internet" && entry.online) {
            ++input.other_devices_online;
        }
    }
    if (snapshot) {
        // The device list keeps the router from the default route even when it has stopped answering; the
        // neighbour table knows better once an address resolution to it has failed.
        if (input.router_answers && input.router_address)
            input.router_answers = !router_unresolved(*snapshot, *input.router_address);
        input.wired_ports = core::collect_adapter_entries(*snapshot);
        if (input.wired_ports.size() > lan_check_adapter_cap)
            input.wired_ports.resize(lan_check_adapter_cap);
    }
    input.connected = devices.connected;
    return input;
}

core::LanCheckInput lan_check_input(const StartFacts& start, const DeviceView& devices)
{
    return lan_check_input_from(devices, start.real_network ? core::get_network_snapshot() : std::nullopt);
}

std::vector<NetworkComputer> list_network_computers(const DeviceView& devices,
    core::SharedConfig* shared_config,
    std::map<std::string, std::string>& computer_kinds)
{
    return network_computers_of(devices.entries,
        devices.live_entry_count,
        current_network_copy(devices, shared_config),
        computer_kinds);
}

std::vector<NetworkComputer> network_computers_of(const std::vector<core::DeviceEntry>& entries,
    std::size_t live_entry_count,
    const core::NetworkConfig& config,
    std::map<std::string, std::string>& computer_kinds)
{
    std::optional<std::string> this_icon;
    const auto this_pc = std::find_if(entries.begin(), entries.end(), [](const core::DeviceEntry& entry) {
        return entry.kind == "this-pc";
    });
    if (this_pc != entries.end()) {
        if (const auto* record = record_of_entry(config, *this_pc))
            this_icon = record->icon;
    }

    std::map<std::string, std::string> kinds{{"this", core::this_computer_kind(this_icon)}};
    std::vector<NetworkComputer> computers;
    const std::size_t live = std::min(live_entry_count, entries.size());
    for (std::size_t i = 0; i < live; ++i) {
        const core::DeviceEntry& entry = entries[i];
        if (!entry.online || entry.address.empty() || entry.kind == "this-pc" || entry.kind == "internet")
            continue;
        const auto* record = record_of_entry(config, entry);
        const std::optional<std::string> record_name = record ? record->name : std::nullopt;
        std::string shown = record_name && !record_name->empty() ? *record_name
            : !entry.host_name.empty()                           ? entry.host_name
                                                                 : entry.name;
        const std::string kind =
            core::effective_kind_id(entry, record_name, shown, record ? record->icon : std::nullopt);
        kinds[entry.address] = kind;
        computers.push_back({std::move(shown), entry.address, is_computer_kind(kind)});
    }
    computer_kinds = std::move(kinds);
    return computers;
}

} // namespace lib
