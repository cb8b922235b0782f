#pragma once

#include "core/checks/endpoints.h"
#include "core/checks/firewall_answers.h"
#include "core/network/network_snapshot.h"
#include "lib/state/firewall_state.h"
#include "lib/state/snapshot_source.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lib
{

/// What the connection, firewall and Wi-Fi checks read and leave behind.
struct CheckState {
    std::string public_address;
    std::string internet_problem_text;
    std::string firewall_problem_text;
    /// The remembered answer to the Link-port question.
    core::firewall_answers::Record firewall_answers;
    /// Where the connection checks go; tests point them at local servers.
    core::Endpoints endpoints = core::default_endpoints();
    /// The firewall facts shared with the firewall jobs (`shared_firewall_state` makes it).
    std::shared_ptr<FirewallState> firewall_state;
    /// Reads of the joined Wi-Fi network started; only the newest may fill the window.
    std::uint64_t wifi_details_runs = 0;
    /// The snapshot the checks and Wi-Fi jobs read (handlers on the UI thread, jobs on workers).
    std::function<std::optional<core::NetworkSnapshot>()> network_snapshot = snapshot_for_this_thread;
};

} // namespace lib
