#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace core
{

inline constexpr std::size_t max_history_networks = 20;
inline constexpr std::size_t max_history_devices = 500;
inline constexpr std::size_t max_history_events = 300;
inline constexpr std::uintmax_t max_history_file_size = 2000000;
/// Online time between two looks is counted up to this many seconds.
inline constexpr std::uint64_t max_history_gap_secs = 900;

struct DeviceLog {
    std::string name;
    std::string ip;
    std::uint64_t first_seen = 0;
    std::uint64_t last_seen = 0;
    bool online = false;
    std::uint32_t joins = 0;
    std::uint64_t online_secs = 0;
    friend bool operator==(const DeviceLog&, const DeviceLog&) = default;
};

struct HistoryEvent {
    enum class Kind : std::uint8_t { New = 0, Joined = 1, Left = 2 };
    std::uint64_t t = 0;
    std::string key;
    std::string name;
    Kind kind = Kind::New;
    friend bool operator==(const HistoryEvent&, const HistoryEvent&) = default;
};

struct History {
    std::map<std::string, DeviceLog> devices;
    std::vector<HistoryEvent> events;
    std::uint64_t last_look = 0;
    friend bool operator==(const History&, const History&) = default;
};

/// The device history of every network looked at; kept on this computer only.
struct HistoryStore {
    std::map<std::string, History> networks;
    friend bool operator==(const HistoryStore&, const HistoryStore&) = default;
};

/// One device of the device list as the history sees it.
struct HistoryScanEntry {
    std::string key;
    std::string name;
    std::string ip;
    bool online = false;
};

/// Reads history.json; any problem (missing, over 2,000,000 bytes, damaged anywhere) gives the empty store. A file
/// too large or damaged is first moved aside (history.json.bad, .bad.2, ...), so the next save cannot destroy it.
/// Blocking.
[[nodiscard]] HistoryStore load_history(const std::filesystem::path& path);
/// The compact, key-sorted text of the store.
[[nodiscard]] std::string history_to_json(const HistoryStore& store);
/// Reads a text as load_history does; the empty store when unreadable.
[[nodiscard]] HistoryStore history_from_json(std::string_view text);
/// Reads a text as load_history does; none when it is damaged anywhere.
[[nodiscard]] std::optional<HistoryStore> read_history_json(std::string_view text);
/// Writes the whole store atomically; the I/O error or none.
[[nodiscard]] std::error_code save_history(const HistoryStore& store, const std::filesystem::path& path);
/// The network's entry, made (room permitting, by dropping the least recently looked-at) when missing.
[[nodiscard]] History& network_history_entry(HistoryStore& store, std::string_view key);
/// Applies one device list at `now`; true when anything changed.
[[nodiscard]] bool
history_event_apply(History& history, std::uint64_t now, const std::vector<HistoryScanEntry>& entries);
/// The history's device order: an online log before an offline one, then the later `last_seen`, then the names in
/// byte order. Pure.
[[nodiscard]] bool history_device_order(const std::pair<std::string, const DeviceLog*>& a,
    const std::pair<std::string, const DeviceLog*>& b);
/// The keys, in map order, of the logs that are online but not among the keys of the current scan: the devices
/// that have just left. Pure.
[[nodiscard]] std::vector<std::string> left_device_keys(const std::map<std::string, DeviceLog>& logs,
    const std::vector<std::string>& seen_keys);
/// The devices in display order (history_device_order).
[[nodiscard]] std::vector<std::pair<std::string, const DeviceLog*>> history_devices_in_order(const History& history);
/// Forgets a device and its events; true when anything was removed.
[[nodiscard]] bool forget_device_history(History& history, std::string_view key);

} // namespace core
