#include "core/network/network_snapshot.h"

#include "core/common/platform.h"
#include "core/network/network_snapshot_linux.h"
#include "core/system/powershell.h"
#include "core/text/unicode_text.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

namespace core
{

namespace
{

using json = nlohmann::json;

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

std::vector<const json*> list_items(const json& root, const char* key, std::size_t cap = snapshot_list_cap)
{
    std::vector<const json*> items;
    if (!root.is_object())
        return items;
    const auto found = root.find(key);
    if (found == root.end())
        return items;
    if (found->is_array()) {
        const std::size_t count = std::min(found->size(), cap);
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            items.push_back(&(*found)[i]);
    } else if (found->is_object()) {
        // PowerShell prints a one-element list as the element itself.
        items.push_back(&*found);
    }
    return items;
}

const json* field(const json& item, const char* key)
{
    if (!item.is_object())
        return nullptr;
    const auto found = item.find(key);
    return found == item.end() ? nullptr : &*found;
}

std::string text_field(const json& item, const char* key)
{
    const json* value = field(item, key);
    if (!value || !value->is_string())
        return {};
    return trim_unicode(value->get_ref<const std::string&>());
}

std::optional<std::uint64_t> number_field(const json& item, const char* key)
{
    const json* value = field(item, key);
    if (!value)
        return std::nullopt;
    if (value->is_number_unsigned())
        return value->get<std::uint64_t>();
    if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        if (n < 0)
            return std::nullopt;
        return static_cast<std::uint64_t>(n);
    }
    if (value->is_number_float()) {
        const double d = value->get<double>();
        if (std::isnan(d) || d < 0)
            return std::nullopt;
        if (d >= 18446744073709551616.0)
            return std::numeric_limits<std::uint64_t>::max();
        return static_cast<std::uint64_t>(d);
    }
    return std::nullopt;
}

std::optional<std::uint32_t> index_field(const json& item)
{
    const auto n = number_field(item, "i");
    if (!n || *n > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(*n);
}

std::optional<Ipv4Address> ipv4_field(const json& item, const char* key)
{
    return parse_ipv4(text_field(item, key));
}

std::optional<bool> bool_field(const json& item, const char* key)
{
    const json* value = field(item, key);
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

std::optional<SnapshotAdapter> read_adapter(const json& item)
{
    const auto index = index_field(item);
    if (!index)
        return std::nullopt;
    SnapshotAdapter adapter;
    adapter.interface_index = *index;
    adapter.name = text_field(item, "n");
    adapter.mac = normalize_mac_text(text_field(item, "m"));
    if (const auto bits = number_field(item, "sp")) {
        const std::uint64_t mbps = *bits / 1'000'000;
        if (mbps >= 1 && mbps <= 400'000)
            adapter.speed_mbps = static_cast<std::uint32_t>(mbps);
    }
    adapter.up = equals_ignore_ascii_case(text_field(item, "s"), "up");
    const std::string media = text_field(item, "t");
    adapter.is_wifi = media.find("802.11") != std::string::npos;
    adapter.is_wired =
        media.find("802.3") != std::string::npos || media.empty() || equals_ignore_ascii_case(media, "unspecified");
    adapter.is_virtual = bool_field(item, "v").value_or(false);
    adapter.is_hardware = bool_field(item, "h").value_or(true);
    adapter.full_duplex = bool_field(item, "d");
    return adapter;
}

std::optional<SnapshotAddress> read_address(const json& item)
{
    const auto index = index_field(item);
    const auto address = ipv4_field(item, "a");
    const auto prefix = number_field(item, "p");
    if (!index || !address || !prefix || *prefix > 32)
        return std::nullopt;
    return SnapshotAddress{*index, *address, static_cast<std::uint8_t>(*prefix)};
}

std::optional<SnapshotRoute> read_route(const json& item)
{
    const auto index = index_field(item);
    const auto gateway = ipv4_field(item, "g");
    if (!index || !gateway || gateway->value == 0)
        return std::nullopt;
    return SnapshotRoute{*index, *gateway, number_field(item, "m").value_or(0)};
}

std::optional<SnapshotNeighbor> read_neighbor(const json& item)
{
    const auto index = index_field(item);
    const auto address = ipv4_field(item, "a");
    if (!index || !address)
        return std::nullopt;
    return SnapshotNeighbor{*index,
        *address,
        normalize_mac_text(text_field(item, "l")),
        ascii_lower(text_field(item, "s"))};
}

std::optional<SnapshotDnsServer> read_dns_server(const json& item)
{
    const auto index = index_field(item);
    auto address = canonical_ip_text(text_field(item, "a"));
    if (!index || !address)
        return std::nullopt;
    return SnapshotDnsServer{*index, std::move(*address)};
}

template <class Entry, class Reader>
std::vector<Entry> read_list(const json& root, const char* key, Reader reader)
{
    std::vector<Entry> entries;
    for (const json* item : list_items(root, key))
        if (auto entry = reader(*item))
            entries.push_back(std::move(*entry));
    return entries;
}

// Entries that name no device take no place under the cap: after a sweep of a large subnet they can outnumber the
// devices, which would then fall past it, the router among them. They keep a cap of their own, since a failed entry
// for the router tells that it stopped answering.
std::vector<SnapshotNeighbor> read_neighbors(const json& root)
{
    std::vector<SnapshotNeighbor> entries;
    std::size_t devices = 0;
    std::size_t others = 0;
    for (const json* item : list_items(root, "neighbors", std::numeric_limits<std::size_t>::max())) {
        if (devices == snapshot_list_cap && others == snapshot_list_cap)
            break;
        auto entry = read_neighbor(*item);
        if (!entry)
            continue;
        std::size_t& count = neighbor_names_device(*entry) ? devices : others;
        if (count == snapshot_list_cap)
            continue;
        ++count;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

std::optional<NetworkSnapshot> gather_from_system()
{
    std::optional<std::string> output;
    if constexpr (on_windows)
        output = run_powershell(network_snapshot_script());
    else
        output = gather_linux_snapshot_text();
    if (!output)
        return std::nullopt;
    return parse_network_snapshot(*output);
}

SnapshotCache& process_cache()
{
    // Never destroyed: a detached refresh may still be running while the process ends.
    static auto* cache = new SnapshotCache(gather_from_system, [] {
        return std::chrono::steady_clock::now();
    });
    return *cache;
}

} // namespace

std::string normalize_mac_text(std::string_view text)
{
    std::string mac = ascii_lower(trim_unicode(text));
    for (char& c : mac)
        if (c == '-')
            c = ':';
    if (mac.size() != 17 || mac == "00:00:00:00:00:00")
        return {};
    for (std::size_t i = 0; i < mac.size(); ++i) {
        const char c = mac[i];
        const bool ok = (i % 3 == 2) ? c == ':' : ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        if (!ok)
            return {};
    }
    return mac;
}

bool neighbor_names_device(const SnapshotNeighbor& neighbor)
{
    return !neighbor.link_address.empty() && neighbor.state != "incomplete" && neighbor.state != "unreachable"
        && neighbor.state != "failed";
}

std::optional<NetworkSnapshot> parse_network_snapshot(std::string_view text)
{
    while (text.substr(0, byte_order_mark.size()) == byte_order_mark)
        text.remove_prefix(byte_order_mark.size());
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded())
        return std::nullopt;
    NetworkSnapshot snapshot;
    snapshot.adapters = read_list<SnapshotAdapter>(root, "adapters", read_adapter);
    snapshot.ips = read_list<SnapshotAddress>(root, "ips", read_address);
    snapshot.routes = read_list<SnapshotRoute>(root, "routes", read_route);
    snapshot.neighbors = read_neighbors(root);
    snapshot.dns = read_list<SnapshotDnsServer>(root, "dns", read_dns_server);
    return snapshot;
}

const std::string& network_snapshot_script()
{
    static const std::string script =
        "$ErrorActionPreference = 'SilentlyContinue'\n"
        "$a = @(Get-NetAdapter | ForEach-Object { [pscustomobject]@{ n = $_.Name; i = [int]$_.ifIndex; m = "
        "$_.MacAddress; s = \"$($_.Status)\"; sp = [uint64]$_.ReceiveLinkSpeed; t = \"$($_.PhysicalMediaType)\"; v "
        "= [bool]$_.Virtual; h = [bool]$_.HardwareInterface; d = $_.FullDuplex } })\n"
        "$ip = @(Get-NetIPAddress -AddressFamily IPv4 | ForEach-Object { [pscustomobject]@{ i = "
        "[int]$_.InterfaceIndex; a = \"$($_.IPAddress)\"; p = [int]$_.PrefixLength } })\n"
        "$r = @(Get-NetRoute -AddressFamily IPv4 -DestinationPrefix '0.0.0.0/0' | ForEach-Object { "
        "[pscustomobject]@{ i = [int]$_.InterfaceIndex; g = \"$($_.NextHop)\"; m = [int]$_.RouteMetric + "
        "[int](Get-NetIPInterface -InterfaceIndex $_.InterfaceIndex -AddressFamily IPv4).InterfaceMetric } })\n"
        "$n = @(Get-NetNeighbor -AddressFamily IPv4 | ForEach-Object { [pscustomobject]@{ i = "
        "[int]$_.InterfaceIndex; a = \"$($_.IPAddress)\"; l = \"$($_.LinkLayerAddress)\"; s = \"$($_.State)\" } "
        "})\n"
        "$d = @(Get-DnsClientServerAddress -AddressFamily IPv4 | ForEach-Object { $i = [int]$_.InterfaceIndex; "
        "foreach ($s in $_.ServerAddresses) { [pscustomobject]@{ i = $i; a = \"$s\" } } })\n"
        "[pscustomobject]@{ adapters = $a; ips = $ip; routes = $r; neighbors = $n; dns = $d } | ConvertTo-Json "
        "-Depth 4 -Compress\n";
    return script;
}

struct SnapshotCache::State {
    Gather gather;
    Clock now;
    std::mutex first_lock;
    std::mutex cache_lock;
    bool has_entry = false;
    std::optional<NetworkSnapshot> snapshot;
    std::chrono::steady_clock::time_point taken;
    std::atomic<bool> refreshing{false};

    std::optional<NetworkSnapshot> query()
    {
        auto outcome = gather ? gather() : std::nullopt;
        const auto at = now();
        std::lock_guard lock(cache_lock);
        has_entry = true;
        snapshot = outcome;
        taken = at;
        return outcome;
    }
};

SnapshotCache::SnapshotCache(Gather gather, Clock now)
    : m_state(std::make_shared<State>())
{
    m_state->gather = std::move(gather);
    m_state->now = std::move(now);
}

std::optional<NetworkSnapshot> SnapshotCache::query()
{
    return m_state->query();
}

bool SnapshotCache::refresh_running() const
{
    return m_state->refreshing.load();
}

std::optional<NetworkSnapshot> SnapshotCache::get()
{
    State& state = *m_state;
    {
        std::unique_lock lock(state.cache_lock);
        if (state.has_entry) {
            auto copy = state.snapshot;
            const auto taken = state.taken;
            lock.unlock();
            const auto age = std::chrono::duration_cast<std::chrono::seconds>(state.now() - taken).count();
            if (age > 3 && !state.refreshing.exchange(true)) {
                try {
                    // Not waited for: it holds the cache's shared state, so it may outlive the cache and its caller.
                    std::thread([keep = m_state] {
                        keep->query();
                        keep->refreshing.store(false);
                    }).detach();
                } catch (const std::system_error&) {
                    // No thread: a later call tries again.
                    state.refreshing.store(false);
                }
            }
            return copy;
        }
    }
    std::lock_guard first(state.first_lock);
    {
        std::lock_guard lock(state.cache_lock);
        if (state.has_entry)
            return state.snapshot;
    }
    return state.query();
}

std::optional<NetworkSnapshot> SnapshotCache::get_waiting(std::chrono::milliseconds bound)
{
    // A failed gather (the system tools still starting, say) would otherwise stand for 4 seconds as "no network".
    constexpr std::chrono::milliseconds retry_pause{250};
    auto snapshot = get();
    const auto deadline = m_state->now() + bound;
    while (!snapshot && m_state->now() < deadline) {
        std::this_thread::sleep_for(retry_pause);
        snapshot = query();
    }
    return snapshot;
}

std::optional<NetworkSnapshot> query_network_snapshot()
{
    return process_cache().query();
}

std::optional<NetworkSnapshot> get_network_snapshot()
{
    return process_cache().get();
}

std::optional<NetworkSnapshot> wait_for_network_snapshot(std::chrono::milliseconds bound)
{
    return process_cache().get_waiting(bound);
}

} // namespace core
