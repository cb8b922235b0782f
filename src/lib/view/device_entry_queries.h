#pragma once

#include "core/checks/lan_check.h"
#include "core/network/network_snapshot.h"
#include "core/store/config_save.h"
#include "lib/state/device_view.h"
#include "lib/state/start_facts.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lib
{

/// Most adapters handed to the LAN check.
inline constexpr std::size_t lan_check_adapter_cap = 32;

/// What the LAN check needs from the device entries; the adapters come from the cached snapshot, none in demo
/// mode. UI thread.
[[nodiscard]] core::LanCheckInput lan_check_input(const StartFacts& start, const DeviceView& devices);

/// The same with the snapshot passed in (none: no adapters); `lan_check_input` hands it the cached one only on a
/// real network. Pure.
[[nodiscard]] core::LanCheckInput lan_check_input_from(const DeviceView& devices,
    const std::optional<core::NetworkSnapshot>& snapshot);

/// One other online device of the current network, as the shares pages and the sharing troubleshooter list it.
struct NetworkComputer {
    std::string display_name;
    std::string address;
    bool is_computer = false;

    friend bool operator==(const NetworkComputer&, const NetworkComputer&) = default;
};

/// The online devices of the current snapshot that have an address, this computer and the Internet left out, in
/// entry order. Replaces `computer_kinds` with their kinds by address and "this" with this computer's kind.
/// UI thread.
[[nodiscard]] std::vector<NetworkComputer> list_network_computers(const DeviceView& devices,
    core::SharedConfig* shared_config,
    std::map<std::string, std::string>& computer_kinds);

/// The same over device entries (the first `live_entry_count` of them from the current snapshot) and the current
/// network's stored records (`config`, empty when none are stored). Reads whether this computer is a laptop and
/// nothing else, so any thread may call it.
[[nodiscard]] std::vector<NetworkComputer> network_computers_of(const std::vector<core::DeviceEntry>& entries,
    std::size_t live_entry_count,
    const core::NetworkConfig& config,
    std::map<std::string, std::string>& computer_kinds);

} // namespace lib
