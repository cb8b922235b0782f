#pragma once

#include "core/checks/check_row.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core
{

struct NetworkSnapshot;

/// One wired network port of this computer.
struct WiredPortRow {
    std::string name;
    std::string mac;
    /// "up" or "down".
    std::string link_state;
    /// "full", "half" or empty.
    std::string duplex;
    std::string ipv4;
    std::optional<std::uint32_t> speed_mbps;
    bool cable_connected = false;
};

/// What the LAN check looks at, gathered by its caller.
struct LanCheckInput {
    std::string this_address;
    std::vector<WiredPortRow> wired_ports;
    std::optional<std::string> router_address;
    bool router_answers = false;
    std::size_t other_devices_online = 0;
    bool connected = false;
};

/// The most wired ports listed.
inline constexpr std::size_t max_wired_ports = 32;

/// The wired ports of a snapshot: hardware, not virtual, not Wi-Fi, wired media; in snapshot order, the first
/// `max_wired_ports`. Each port's address is its first one outside 169.254.0.0/16, else its first one. Pure.
[[nodiscard]] std::vector<WiredPortRow> collect_adapter_entries(const NetworkSnapshot& snapshot);

/// The LAN check's rows, in the page's order. Pure.
[[nodiscard]] std::vector<CheckRow> lan_check_rows(const LanCheckInput& input);

/// The LAN check's summary sentence. Pure.
[[nodiscard]] std::string lan_check_summary(const std::vector<CheckRow>& rows);

/// Title, advice and ok flag for one wired port. Pure.
[[nodiscard]] CheckRow cable_link_advice(const WiredPortRow& port);

/// The IPv4 address of the wired port with exactly this name in a fresh snapshot; empty when none.
[[nodiscard]] std::string adapter_text_by_name(const std::string& name);

/// The same, read from a given snapshot (none: empty). Pure.
[[nodiscard]] std::string adapter_text_in(const std::optional<NetworkSnapshot>& snapshot, const std::string& name);

} // namespace core
