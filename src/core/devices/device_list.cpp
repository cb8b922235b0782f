#include "core/devices/device_list.h"

#include "core/network/adapter_choices.h"
#include "core/network/vendor.h"
#include "core/system/system_queries.h"

#include <algorithm>
#include <map>

namespace core
{

namespace
{

void fill_makers(std::vector<DeviceEntry>& devices)
{
    for (auto& device : devices)
        device.maker = mac_vendor_name(device.mac).value_or("");
}

DeviceEntry make_entry(std::string name, std::string kind, std::string address, std::string mac, bool online = true)
{
    DeviceEntry entry;
    entry.name = std::move(name);
    entry.kind = std::move(kind);
    entry.address = std::move(address);
    entry.mac = std::move(mac);
    entry.online = online;
    return entry;
}

void name_after_makers(std::vector<DeviceEntry>& devices)
{
    std::map<std::string, int> seen;
    for (auto& device : devices) {
        if (device.kind != "device" || !device.name.starts_with("Device ") || device.maker.empty())
            continue;
        const std::string label = device.maker == "Private address" ? "Private-address device" : device.maker;
        const int count = ++seen[label];
        device.name = count == 1 ? label : label + ' ' + std::to_string(count);
    }
}

DeviceList no_network(const std::string& computer_name)
{
    DeviceList list;
    list.network_label = "No network";
    list.devices.push_back(make_entry(computer_name, "this-pc", "", ""));
    fill_makers(list.devices);
    list.connected = false;
    return list;
}

} // namespace

std::vector<NeighbourDevice> interface_by_index(const NetworkSnapshot& snapshot,
    std::uint32_t interface_index,
    std::uint8_t prefix_length,
    Ipv4Address own_address)
{
    std::string adapter_name;
    for (const auto& adapter : snapshot.adapters) {
        if (adapter.interface_index == interface_index) {
            adapter_name = adapter.name;
            break;
        }
    }
    Ipv4Address broadcast = own_address;
    if (prefix_length <= 32) {
        const std::uint32_t host_bits =
            prefix_length == 0 ? 0xffffffffu : (prefix_length == 32 ? 0u : (0xffffffffu >> prefix_length));
        broadcast.value = own_address.value | host_bits;
    }
    std::vector<NeighbourDevice> taken;
    std::vector<Ipv4Address> addresses;
    for (const auto& neighbour : snapshot.neighbors) {
        if (neighbour.interface_index != interface_index || !neighbor_names_device(neighbour))
            continue;
        const std::uint32_t a = neighbour.address.value;
        const bool multicast = (a >> 28) == 0xe;
        if (multicast || a == 0xffffffffu || neighbour.address == broadcast)
            continue;
        const std::string& mac = neighbour.link_address;
        if (mac.starts_with("01:00:5e") || mac.starts_with("33:33") || mac == "ff:ff:ff:ff:ff:ff")
            continue;
        if (std::find(addresses.begin(), addresses.end(), neighbour.address) != addresses.end())
            continue;
        addresses.push_back(neighbour.address);
        taken.emplace_back(mac, adapter_name, neighbour.address);
    }
    return taken;
}

DeviceList build_device_list_from(const std::optional<NetworkSnapshot>& snapshot, const std::string& computer_name)
{
    const std::string own_name = computer_name.empty() ? std::string("This computer") : computer_name;
    if (!snapshot)
        return no_network(own_name);
    const auto active = default_route_adapter(*snapshot);
    if (!active)
        return no_network(own_name);

    const auto neighbours =
        interface_by_index(*snapshot, active->interface_index, active->prefix_length, active->address);
    std::string own_mac;
    for (const auto& adapter : snapshot->adapters) {
        if (adapter.interface_index == active->interface_index) {
            own_mac = adapter.mac;
            break;
        }
    }
    std::string router_mac;
    for (const auto& [mac, adapter, address] : neighbours) {
        if (address == active->gateway) {
            router_mac = mac;
            break;
        }
    }

    DeviceList list;
    list.network_label = "Primary Network";
    list.connected = true;
    list.devices.push_back(make_entry("Internet", "internet", "", ""));
    list.devices.push_back(make_entry("Router", "router", ipv4_text(active->gateway), router_mac));
    list.devices.push_back(make_entry(own_name, "this-pc", ipv4_text(active->address), own_mac));
    for (const auto& [mac, adapter, address] : neighbours) {
        if (address == active->gateway || address == active->address)
            continue;
        const std::string text = ipv4_text(address);
        list.devices.push_back(make_entry("Device " + text, "device", text, mac));
    }
    fill_makers(list.devices);
    name_after_makers(list.devices);
    return list;
}

DeviceList build_device_list()
{
    return build_device_list_from(get_network_snapshot(), this_computer_name_text());
}

DeviceList build_demo_network()
{
    struct Sample {
        const char* name;
        const char* kind;
        const char* address;
        const char* mac;
        const char* host_name;
        bool web_page;
        bool online;
    };
    static constexpr Sample samples[] = {
        {"Internet", "internet", "", "", "", false, true},
        {"Router", "router", "192.168.1.1", "10:fe:ed:00:11:22", "Archer-AX55", true, true},
        {"study-pc", "this-pc", "192.168.1.20", "", "", false, true},
        {"Device 192.168.1.23", "pc", "192.168.1.23", "3c:97:0e:12:34:56", "LOUNGE-LAPTOP", false, true},
        {"Device 192.168.1.31", "phone", "192.168.1.31", "a4:83:e7:aa:bb:cc", "Hallway-iPhone", false, true},
        {"Device 192.168.1.40", "printer", "192.168.1.40", "00:1b:a9:44:55:66", "BRW001BA9445566", true, true},
        {"Device 192.168.1.50", "switch", "192.168.1.50", "9c:3d:cf:10:20:30", "GS108Ev3", true, true},
        {"Device 192.168.1.57", "device", "192.168.1.57", "5c:cf:7f:99:88:77", "ESP_998877", true, true},
        {"Device 192.168.1.62", "device", "192.168.1.62", "b8:27:eb:01:02:03", "raspberrypi", false, false},
        {"Device 192.168.1.101", "device", "192.168.1.101", "98:da:c4:00:00:01", "", false, true},
        {"Device 192.168.1.102", "device", "192.168.1.102", "98:da:c4:00:00:02", "", false, true},
        {"Device 192.168.1.103", "device", "192.168.1.103", "98:da:c4:00:00:03", "", false, true},
        {"Device 192.168.1.104", "device", "192.168.1.104", "98:da:c4:00:00:04", "", false, true},
        {"Device 192.168.1.105", "device", "192.168.1.105", "98:da:c4:00:00:05", "", false, true},
        {"Device 192.168.1.106", "device", "192.168.1.106", "98:da:c4:00:00:06", "", false, true},
    };
    DeviceList list;
    list.network_label = "Primary Network";
    list.connected = true;
    for (const auto& sample : samples) {
        DeviceEntry entry = make_entry(sample.name, sample.kind, sample.address, sample.mac, sample.online);
        entry.host_name = sample.host_name;
        if (sample.web_page)
            entry.web_page = std::string("http://") + sample.address + "/";
        list.devices.push_back(std::move(entry));
    }
    fill_makers(list.devices);
    return list;
}

std::optional<std::tuple<std::string, Ipv4Address, Ipv4Address>> local_address_and_prefix()
{
    const auto snapshot = get_network_snapshot();
    if (!snapshot)
        return std::nullopt;
    const auto active = default_route_adapter(*snapshot);
    if (!active)
        return std::nullopt;
    return std::make_tuple(active->name, active->gateway, active->address);
}

std::string this_computer_name_text()
{
    return computer_name();
}

} // namespace core
