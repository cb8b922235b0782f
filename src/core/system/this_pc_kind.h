#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// What the system says about this computer.
struct ThisPcInfo {
    std::string model;
    std::string maker;
    /// The virtualization word of systemd-detect-virt on Linux ("none" on bare metal); never set on Windows.
    std::optional<std::string> virtualization;
    std::optional<std::uint64_t> chassis;
    bool has_battery = false;
};

/// Asks the system (the CIM query on Windows; /sys/class/dmi, /sys/class/power_supply and systemd-detect-virt on
/// Linux); what cannot be read stays empty. Blocking; thread-safe.
[[nodiscard]] ThisPcInfo query_this_pc_info();

/// Reads the CIM script's JSON output; none when it is not JSON. Pure.
[[nodiscard]] std::optional<ThisPcInfo> this_pc_info_script(std::string_view output);

/// The CIM script run on Windows.
[[nodiscard]] const std::string& this_pc_info_query_script();

/// "vm", "server", "laptop" or "pc". Pure.
[[nodiscard]] std::string classify_this_pc(const ThisPcInfo& info);

/// The trimmed text when it is exactly "vm", "laptop", "server" or "pc"; else none. Pure.
[[nodiscard]] std::optional<std::string> known_computer_kind(std::string_view text);

/// Starts the job that learns this computer's kind on a detached thread, unless the kind is already known.
void start_detached_helper_thread();

/// This computer's kind word once the job has finished; the empty text before. Thread-safe.
[[nodiscard]] std::string this_pc_kind();

/// Sets the kind word unless it is already set; true when this call set it. Thread-safe.
bool set_this_pc_kind(const std::string& kind);

/// The SMBIOS chassis type in /sys/class/dmi/id/chassis_type (a leading "+" allowed); none when unreadable.
[[nodiscard]] std::optional<std::uint32_t> linux_chassis_type();

/// /sys/class/power_supply holds an entry whose name begins with "BAT".
[[nodiscard]] bool linux_has_battery();

} // namespace core
