#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

namespace core
{

/// The user's decisions about one device; fields in written order.
struct DeviceRecord {
    std::optional<std::string> name;
    bool trusted = false;
    std::uint64_t updated = 0;
    std::string by;
    std::optional<std::string> group;
    std::optional<std::string> icon;
    std::optional<std::string> link;
    bool intruder = false;
    std::optional<std::string> access;
    std::optional<std::string> curfew;
    std::uint64_t paused_until = 0;
    bool applied = false;

    bool operator==(const DeviceRecord&) const = default;
};

/// What one computer sharing the file last reported about itself.
struct ComputerReport {
    std::uint64_t updated = 0;
    std::vector<std::string> alerts;
    std::string os;
    std::vector<std::string> macs;

    bool operator==(const ComputerReport&) const = default;
};

/// One device group; a removed group keeps its entry with `gone` set.
struct GroupDef {
    std::uint64_t updated = 0;
    bool gone = false;

    bool operator==(const GroupDef&) const = default;
};

/// Everything stored about one network.
struct NetworkConfig {
    std::map<std::string, ComputerReport> reports;
    std::map<std::string, DeviceRecord> devices;
    std::map<std::string, std::uint64_t> computers;
    std::map<std::string, GroupDef> groups;

    bool operator==(const NetworkConfig&) const = default;
};

/// The content of network.json.
struct Config {
    std::uint32_t version = 1;
    std::map<std::string, NetworkConfig> networks;

    bool operator==(const Config&) const = default;
};

/// Caps that check_network_config holds every configuration to.
inline constexpr std::size_t config_max_networks = 64;
inline constexpr std::size_t config_max_records = 2000;
inline constexpr std::size_t config_max_report_lines = 8;
inline constexpr std::size_t config_text_chars = 64;
inline constexpr std::size_t config_alert_chars = 200;

/// The largest network.json the program can write under those caps (every text at its longest, four bytes a
/// character), so that its own file is always read back. Curfew texts are counted at 64 characters.
[[nodiscard]] std::uintmax_t config_file_size_limit();

/// Brings keys, texts and counts of a configuration to their limits in place; never fails. Thread-safe on
/// distinct configurations.
void check_network_config(Config& config);

/// The first text that is not empty once cleaned to 200 characters (the alert rule), cleaned; none when all are.
[[nodiscard]] std::optional<std::string> first_clean_text(const std::vector<std::string>& texts);

/// The first text that is not empty once cleaned to 64 characters, cleaned and lower-cased; none when all are.
[[nodiscard]] std::optional<std::string> first_clean_key(const std::vector<std::string>& texts);

/// The Config of a strict JSON text with `version` 1, checked; none when the text is not a usable configuration.
[[nodiscard]] std::optional<Config> config_from_json(std::string_view text);

/// The pretty JSON text of a configuration, `version` then `networks`.
[[nodiscard]] std::string config_to_json(const Config& config);

/// No file at the path.
struct NothingStored {
};

/// One of: nothing stored, the configuration, or an error text ("file is too large", "not a valid configuration
/// file", or the system's or reader's description).
using ConfigLoad = std::variant<NothingStored, Config, std::string>;

/// Reads a configuration file. Blocking; thread-safe.
[[nodiscard]] ConfigLoad load_config_file(const std::filesystem::path& path);

/// Writes config_to_json(config) through write_file_atomically; the system's error or none. Blocking.
[[nodiscard]] std::error_code save_config_file(const Config& config, const std::filesystem::path& path);

/// Moves an unusable configuration file aside as move_damaged_aside does. Gives the new path, or none when the
/// file could not be moved. Blocking.
[[nodiscard]] std::optional<std::filesystem::path> move_config_aside(const std::filesystem::path& path);

} // namespace core
