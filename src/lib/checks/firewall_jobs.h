#pragma once

#include "lib/state/firewall_state.h"

#include <chrono>
#include <memory>

namespace lib
{

class MainWindow;
struct CheckState;
struct StartFacts;

/// How long a shown firewall check keeps "Checking your firewall..." at least.
inline constexpr std::chrono::milliseconds shown_check_pause{700};

/// Checks the firewall on a worker. Unless quiet it first shows "Checking your firewall..." and ends with
/// "✔ Checked just now"; with offer it then asks the Link-port question when that applies. UI thread.
void start_firewall_check(MainWindow& window, const std::shared_ptr<FirewallState>& shared, bool offer, bool quiet);
void start_firewall_check(MainWindow& window, CheckState& checks, const StartFacts& start, bool offer, bool quiet);

/// Opens the Link port with administrator rights, only when the last check found a blocking firewall and no
/// change runs. UI thread.
void start_elevated_firewall_command(MainWindow& window, const std::shared_ptr<FirewallState>& shared);

/// Switches the firewall on for the home network, only when the last check found it off and no change runs.
/// UI thread.
void start_firewall_fix(MainWindow& window, const std::shared_ptr<FirewallState>& shared);

/// Remembers "declined" for the Link-port question and saves it when the data folder is known. UI thread.
void decline_link_port(FirewallState& shared);

} // namespace lib
