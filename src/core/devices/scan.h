#pragma once

#include "core/devices/device_list.h"
#include "core/network/ip_address.h"
#include "core/network/network_snapshot.h"
#include "core/network/probe.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace core
{

/// The answers of one scan's probes by IPv4 address (the address's `value`).
using ProbeMap = std::unordered_map<std::uint32_t, ProbeAnswer>;

/// Pairs (address text, which may end in ":port"; a name or kind text) from the linked computers.
using PeerTexts = std::vector<std::pair<std::string, std::string>>;

/// The host addresses of the subnet around this computer to wake: /24 to /30 around it, without the network,
/// broadcast and own addresses; none when the address is neither private nor link-local. Pure.
[[nodiscard]] std::vector<Ipv4Address> sweep_targets(Ipv4Address own, std::optional<std::uint8_t> prefix_length);

/// Tries port 80 of every private or link-local address (250 ms each, at most 48 threads), then waits 300 ms
/// when it tried any. Blocking.
void wake_sweep(const std::vector<Ipv4Address>& addresses);

/// Probes the first 64 private or link-local addresses on at most 16 threads. Blocking.
[[nodiscard]] ProbeMap probe_devices(const std::vector<Ipv4Address>& addresses, std::optional<Ipv4Address> router);

/// One probe per address: the seam the fan-out runs. Called from several threads at once.
using ProbeOne = std::function<ProbeAnswer(Ipv4Address address, std::optional<Ipv4Address> router)>;

/// probe_devices with its own probe of one address; the address filter and the slicing are the same. Blocking.
[[nodiscard]] ProbeMap
probe_devices_with(const std::vector<Ipv4Address>& addresses, std::optional<Ipv4Address> router, const ProbeOne& probe);

/// Copies the answers into the entries: names, page addresses and kinds of generic devices. Pure.
void apply_probe_answers(std::vector<DeviceEntry>& entries, const ProbeMap& answers);

/// "http://a.b.c.d/", or with ":port" when the port is not the scheme's own. Pure.
[[nodiscard]] std::string device_page_url(Ipv4Address address, std::uint16_t port, bool https);

/// Names entries without a host name after the linked computer at the same address. Pure.
void apply_peer_names(std::vector<DeviceEntry>& entries, const PeerTexts& names);

/// Sets each entry's computer kind from the linked computers' kinds, this computer's from `this_pc_kind`. Pure.
void apply_computer_kinds(std::vector<DeviceEntry>& entries, const PeerTexts& kinds, std::string_view this_pc_kind);

/// Whether a text is an http(s) page address of a private or link-local IPv4 host, ending in "/". Pure.
[[nodiscard]] bool is_home_network_url(std::string_view text);

/// Opens a page of the home network in the browser; none on success, else a sentence. Does not wait.
[[nodiscard]] std::optional<std::string> open_device_page(const std::string& url);

/// The addresses a scan probes: every entry but this computer and the Internet whose address is IPv4. Pure.
[[nodiscard]] std::vector<Ipv4Address> probe_addresses(const std::vector<DeviceEntry>& entries);

/// The discovery step of a scan: sweep when this computer's address is private or link-local, read the devices
/// again (from a fresh snapshot after a sweep, which the cache then holds) and probe them; an empty map without an
/// active adapter. Blocking; for worker threads.
[[nodiscard]] ProbeMap local_scan_range();

/// The steps local_scan_range runs, as seams for tests.
struct ScanRangeSteps {
    /// The snapshot to start from (a worker's wait for the first one).
    std::function<std::optional<NetworkSnapshot>()> current;
    /// A snapshot taken now, after the sweep.
    std::function<std::optional<NetworkSnapshot>()> fresh;
    std::function<void(const std::vector<Ipv4Address>&)> sweep;
    std::function<ProbeMap(const std::vector<Ipv4Address>&, std::optional<Ipv4Address>)> probe;
    std::string computer_name;
};

/// local_scan_range over the given steps. Blocking.
[[nodiscard]] ProbeMap local_scan_range_with(const ScanRangeSteps& steps);

} // namespace core
