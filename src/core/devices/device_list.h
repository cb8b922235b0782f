#pragma once

#include "core/network/network_snapshot.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace core
{

/// One device of the current view.
struct DeviceEntry {
    std::string name;
    /// Dotted IPv4; empty for the Internet entry and when unknown.
    std::string address;
    /// In the form of normalize_mac_text; empty when unknown.
    std::string mac;
    std::string maker;
    /// The name the device gives for itself (filled by the probes).
    std::string host_name;
    /// The device's own web page (filled by the probes).
    std::string web_page;
    /// "internet", "router", "this-pc", "device" or a kind id.
    std::string kind;
    /// "pc", "laptop", "server", "vm" or empty.
    std::string computer_kind;
    bool online = false;

    friend bool operator==(const DeviceEntry&, const DeviceEntry&) = default;
};

struct DeviceList {
    std::string network_label;
    std::vector<DeviceEntry> devices;
    bool connected = false;
};

/// A usable neighbour: (hardware address, adapter name, IPv4 address).
using NeighbourDevice = std::tuple<std::string, std::string, Ipv4Address>;

/// The device list from the cached snapshot: the Internet, the router, this computer and the active adapter's
/// neighbours; "No network" with this computer alone when there is no active adapter. Never fails; thread-safe.
[[nodiscard]] DeviceList build_device_list();

/// build_device_list over a given snapshot and computer name (empty name: "This computer"). Pure.
[[nodiscard]] DeviceList build_device_list_from(const std::optional<NetworkSnapshot>& snapshot,
    const std::string& computer_name);

/// The fixed sample network of demo mode (15 entries). Pure.
[[nodiscard]] DeviceList build_demo_network();

/// The neighbours of one interface that can be devices: with a hardware address, not incomplete or unreachable,
/// not multicast or broadcast, first entry per address. Pure.
[[nodiscard]] std::vector<NeighbourDevice> interface_by_index(const NetworkSnapshot& snapshot,
    std::uint32_t interface_index,
    std::uint8_t prefix_length,
    Ipv4Address own_address);

/// (active adapter's name, router's address, this computer's address) from the cached snapshot; none without an
/// active adapter. Thread-safe.
[[nodiscard]] std::optional<std::tuple<std::string, Ipv4Address, Ipv4Address>> local_address_and_prefix();

/// This computer's name as the system gives it, trimmed; empty when unset or blank.
[[nodiscard]] std::string this_computer_name_text();

} // namespace core
