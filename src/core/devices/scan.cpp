#include "core/devices/scan.h"

#include "core/common/platform.h"
#include "core/network/adapter_choices.h"
#include "core/network/network_snapshot.h"
#include "core/system/desktop_open.h"
#include "core/system/tcp_connect.h"
#include "core/system/this_pc_kind.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

namespace core
{

namespace
{

constexpr std::size_t sweep_slices = 48;
constexpr std::size_t probe_slices = 16;
constexpr std::size_t probe_limit = 64;
constexpr std::chrono::milliseconds sweep_timeout{250};
constexpr std::chrono::milliseconds sweep_settle{300};

// Runs `work` on consecutive slices of at most `max_slices` threads and returns when all have ended. A thread the
// system refuses leaves its slice undone; the others still run.
template <class Item, class Work>
void fan_out(const std::vector<Item>& items, std::size_t max_slices, const Work& work)
{
    const std::size_t size = (items.size() + max_slices - 1) / max_slices;
    std::vector<std::jthread> threads;
    for (std::size_t start = 0; start < items.size(); start += size) {
        const std::size_t end = std::min(items.size(), start + size);
        try {
            threads.emplace_back([&items, &work, start, end] {
                for (std::size_t i = start; i < end; ++i)
                    work(items[i]);
            });
        } catch (const std::system_error& error) {
            std::fprintf(stderr, "failed to spawn thread: %s\n", error.what());
        }
    }
}

// Only for the side effect: the system looks the host up and enters it in its neighbour table.
void knock(Ipv4Address address)
{
    (void)tcp_connects(ipv4_text(address), 80, sweep_timeout);
}

std::string_view before_last_colon(std::string_view text)
{
    const auto colon = text.rfind(':');
    return colon == std::string_view::npos ? text : text.substr(0, colon);
}

} // namespace

std::vector<Ipv4Address> sweep_targets(Ipv4Address own, std::optional<std::uint8_t> prefix_length)
{
    if (!is_private_or_link_local(own))
        return {};
    const unsigned prefix = std::clamp<unsigned>(prefix_length.value_or(24), 24, 30);
    const std::uint32_t mask = ~std::uint32_t{0} << (32 - prefix);
    const std::uint32_t network = own.value & mask;
    const std::uint32_t hosts = (std::uint32_t{1} << (32 - prefix)) - 1;
    std::vector<Ipv4Address> targets;
    for (std::uint32_t i = 1; i < hosts; ++i)
        if (network + i != own.value)
            targets.push_back(Ipv4Address{network + i});
    return targets;
}

void wake_sweep(const std::vector<Ipv4Address>& addresses)
{
    std::vector<Ipv4Address> targets;
    std::copy_if(addresses.begin(), addresses.end(), std::back_inserter(targets), is_private_or_link_local);
    if (targets.empty())
        return;
    fan_out(targets, sweep_slices, knock);
    std::this_thread::sleep_for(sweep_settle);
}

ProbeMap
probe_devices_with(const std::vector<Ipv4Address>& addresses, std::optional<Ipv4Address> router, const ProbeOne& probe)
{
    std::vector<Ipv4Address> targets;
    for (const auto& address : addresses) {
        if (targets.size() == probe_limit)
            break;
        if (is_private_or_link_local(address))
            targets.push_back(address);
    }
    ProbeMap map;
    std::mutex lock;
    fan_out(targets, probe_slices, [&](Ipv4Address address) {
        ProbeAnswer answer = probe(address, router);
        const std::lock_guard hold(lock);
        map.insert_or_assign(address.value, std::move(answer));
    });
    return map;
}

ProbeMap probe_devices(const std::vector<Ipv4Address>& addresses, std::optional<Ipv4Address> router)
{
    return probe_devices_with(addresses, router, [](Ipv4Address address, std::optional<Ipv4Address> via) {
        return probe_device(address, via);
    });
}

void apply_probe_answers(std::vector<DeviceEntry>& entries, const ProbeMap& answers)
{
    for (auto& entry : entries) {
        const auto address = parse_ipv4(entry.address);
        if (!address)
            continue;
        const auto found = answers.find(address->value);
        if (found == answers.end() || entry.kind == "this-pc" || entry.kind == "internet")
            continue;
        const ProbeAnswer& answer = found->second;
        if (!answer.name.empty())
            entry.host_name = answer.name;
        entry.web_page = answer.web_port != 0 ? device_page_url(*address, answer.web_port, answer.https) : "";
        if (entry.kind == "device" && answer.kind)
            entry.kind = *answer.kind;
    }
}

std::string device_page_url(Ipv4Address address, std::uint16_t port, bool https)
{
    const std::string scheme = https ? "https" : "http";
    const bool own_port = port == (https ? 443 : 80);
    return scheme + "://" + ipv4_text(address) + (own_port ? "" : ":" + std::to_string(port)) + "/";
}

void apply_peer_names(std::vector<DeviceEntry>& entries, const PeerTexts& names)
{
    for (auto& entry : entries) {
        if (entry.kind == "router" || entry.kind == "this-pc" || entry.kind == "internet" || entry.address.empty()
            || !entry.host_name.empty())
            continue;
        for (const auto& [address, name] : names) {
            if (!name.empty() && before_last_colon(address) == entry.address) {
                entry.host_name = name;
                break;
            }
        }
    }
}

void apply_computer_kinds(std::vector<DeviceEntry>& entries, const PeerTexts& kinds, std::string_view this_pc_kind)
{
    for (auto& entry : entries) {
        entry.computer_kind.clear();
        if (entry.kind == "this-pc") {
            entry.computer_kind = known_computer_kind(this_pc_kind).value_or(std::string());
            continue;
        }
        if (entry.address.empty())
            continue;
        for (const auto& [address, kind] : kinds) {
            if (before_last_colon(address) == entry.address) {
                entry.computer_kind = known_computer_kind(kind).value_or(std::string());
                break;
            }
        }
    }
}

bool is_home_network_url(std::string_view text)
{
    std::string_view rest;
    if (text.starts_with("http://"))
        rest = text.substr(7);
    else if (text.starts_with("https://"))
        rest = text.substr(8);
    else
        return false;
    if (rest.empty() || !rest.ends_with('/'))
        return false;
    rest.remove_suffix(1);
    std::string_view host = rest;
    if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        const std::string_view port = rest.substr(colon + 1);
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
                return c >= '0' && c <= '9';
            }))
            return false;
        const int value = std::stoi(std::string(port));
        if (value < 1 || value > 65535)
            return false;
    }
    const auto address = parse_ipv4(host);
    return address && is_private_or_link_local(*address);
}

std::optional<std::string> open_device_page(const std::string& url)
{
    if (!is_home_network_url(url))
        return "That address is not on your home network, so it was not opened.";
    if (open_in_browser(url))
        return on_windows ? "Windows could not open your web browser."
                          : "This computer could not open your web browser.";
    return std::nullopt;
}

std::vector<Ipv4Address> probe_addresses(const std::vector<DeviceEntry>& entries)
{
    std::vector<Ipv4Address> addresses;
    for (const auto& entry : entries) {
        if (entry.kind == "this-pc" || entry.kind == "internet")
            continue;
        if (const auto address = parse_ipv4(entry.address))
            addresses.push_back(*address);
    }
    return addresses;
}

ProbeMap local_scan_range_with(const ScanRangeSteps& steps)
{
    auto snapshot = steps.current();
    const auto active = snapshot ? default_route_adapter(*snapshot) : std::nullopt;
    if (!active)
        return {};
    if (is_private_or_link_local(active->address)) {
        steps.sweep(sweep_targets(active->address, active->prefix_length));
        // The snapshot from before the sweep lacks the hosts it woke; a failed query keeps that one.
        if (auto after = steps.fresh())
            snapshot = std::move(after);
    }
    const auto devices = build_device_list_from(snapshot, steps.computer_name).devices;
    return steps.probe(probe_addresses(devices), active->gateway);
}

ProbeMap local_scan_range()
{
    return local_scan_range_with({[] {
                                      return wait_for_network_snapshot();
                                  },
        query_network_snapshot,
        wake_sweep,
        probe_devices,
        this_computer_name_text()});
}

} // namespace core
