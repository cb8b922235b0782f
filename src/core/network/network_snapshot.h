#pragma once

#include "core/network/ip_address.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

struct SnapshotAdapter {
    std::string name;
    std::string mac;
    std::uint32_t interface_index = 0;
    std::optional<std::uint32_t> speed_mbps;
    bool up = false;
    bool is_wifi = false;
    bool is_virtual = false;
    bool is_hardware = true;
    bool is_wired = false;
    std::optional<bool> full_duplex;
};

struct SnapshotAddress {
    std::uint32_t interface_index = 0;
    Ipv4Address address;
    std::uint8_t prefix_length = 0;
};

struct SnapshotRoute {
    std::uint32_t interface_index = 0;
    Ipv4Address gateway;
    std::uint64_t metric = 0;
};

struct SnapshotNeighbor {
    std::uint32_t interface_index = 0;
    Ipv4Address address;
    std::string link_address;
    std::string state;
};

struct SnapshotDnsServer {
    std::uint32_t interface_index = 0;
    /// IPv4 dotted or IPv6 in its shortened form.
    std::string address;
};

/// This computer's adapters, IPv4 addresses, IPv4 default routes, IPv4 neighbours and DNS servers at one moment,
/// each list in the order the system gave it.
struct NetworkSnapshot {
    std::vector<SnapshotAdapter> adapters;
    std::vector<SnapshotAddress> ips;
    std::vector<SnapshotRoute> routes;
    std::vector<SnapshotNeighbor> neighbors;
    std::vector<SnapshotDnsServer> dns;
};

/// Most items read from each list of the snapshot text; later ones are ignored. Neighbours that name a device and
/// those that do not (see neighbor_names_device) are counted apart, each up to this cap.
inline constexpr std::size_t snapshot_list_cap = 512;

/// Six lower-case hexadecimal pairs joined by ":" ("00-1A-2B-3C-4D-5E" gives "00:1a:2b:3c:4d:5e"); the empty text
/// for anything malformed and for the all-zero address. Pure.
[[nodiscard]] std::string normalize_mac_text(std::string_view text);

/// Whether a neighbour entry can be a device: it has a hardware address and its resolution has neither failed
/// ("unreachable", "failed") nor is still under way ("incomplete"). Pure.
[[nodiscard]] bool neighbor_names_device(const SnapshotNeighbor& neighbor);

/// Reads the snapshot script's output: none only when the text (after leading byte-order marks) is not one JSON
/// value; any JSON value gives a snapshot, whose unusable items are dropped. Pure; never throws.
[[nodiscard]] std::optional<NetworkSnapshot> parse_network_snapshot(std::string_view text);

/// The PowerShell script that prints the five lists as one compact JSON object on Windows.
[[nodiscard]] const std::string& network_snapshot_script();

/// Gathers a fresh snapshot from the system (the PowerShell script on Windows, iproute2 and /sys on Linux), stores
/// the outcome in the process-wide cache and returns it. Blocks while the system programs run; thread-safe.
std::optional<NetworkSnapshot> query_network_snapshot();

/// The cached snapshot at once; an entry 4 or more whole seconds old starts one background refresh and is still
/// returned. Only the very first call of the process waits for a query. Thread-safe.
[[nodiscard]] std::optional<NetworkSnapshot> get_network_snapshot();

/// How long a worker waits for a first usable snapshot before it takes "no network information" for an answer.
inline constexpr std::chrono::milliseconds first_snapshot_wait{3000};

/// For worker threads: get_network_snapshot, but when the cache holds no snapshot yet (none taken, or the last query
/// gave none) it queries again until one comes or `bound` has passed. Blocking; thread-safe; never on the UI thread.
[[nodiscard]] std::optional<NetworkSnapshot> wait_for_network_snapshot(
    std::chrono::milliseconds bound = first_snapshot_wait);

/// The cache behind get_network_snapshot, with the way it gathers and its clock passed in so that its timing can
/// be tested. Copies share one slot; background refreshes keep the slot alive until they end.
class SnapshotCache
{
public:
    using Gather = std::function<std::optional<NetworkSnapshot>()>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    SnapshotCache(Gather gather, Clock now);

    /// Gathers, stores the outcome with the current time and returns it. Blocks while gathering.
    std::optional<NetworkSnapshot> query();
    /// The cached outcome, refreshed in the background when 4 or more whole seconds old (see get_network_snapshot).
    [[nodiscard]] std::optional<NetworkSnapshot> get();
    /// get(), then fresh queries while there is no snapshot, until `bound` (on this cache's clock) has passed.
    [[nodiscard]] std::optional<NetworkSnapshot> get_waiting(std::chrono::milliseconds bound);
    /// True while a background refresh runs.
    [[nodiscard]] bool refresh_running() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace core
