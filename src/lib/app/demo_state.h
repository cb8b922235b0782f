#pragma once

#include "core/devices/device_history.h"
#include "core/devices/device_list.h"
#include "core/link/link_state.h"
#include "core/sharing/share_records.h"
#include "core/store/config_save.h"
#include "lib/app/app_state.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace lib
{

/// Adds the two sample linked computers to the Link state's peer book.
void add_demo_link_peers(core::LinkState& link, std::uint64_t now);

/// Writes the sample names, marks and computer reports into the configuration of the network `network_key`,
/// adding that network when it is missing. Every record is written by "demo".
void fill_demo_records(core::SharedConfig& shared, std::string_view network_key, std::uint64_t now);

/// Replaces the history of the network `network_key` by the sample one: a log per device entry (the Internet node
/// left out), three devices that are gone, and seven events, oldest first. `network` is that network's records.
void fill_demo_history(core::HistoryStore& store,
    std::string_view network_key,
    const std::vector<core::DeviceEntry>& entries,
    const core::NetworkConfig& network,
    std::uint64_t now);

/// The sample history of the state's current network, from the sample records already written for it.
void fill_demo_history(AppState& app, const std::string& network_key, std::uint64_t now);

/// The two sample folders this computer shares (shown with `sample_sharing_facts`: sharing ready).
[[nodiscard]] std::vector<core::LocalShare> demo_shared_folders();

/// The sample printers answer: two printers, the first the usual and shared one, everything ready.
[[nodiscard]] core::PrintersAnswer demo_printers();

/// The sample printers of the network: a queue that Old Media Box shares, and a printer of its own already added.
[[nodiscard]] std::vector<core::FoundPrinter> demo_network_printers();

class MainWindow;

/// Makes the sample shared-folder and printer lists, and in demo mode shows them on the sharing pages.
void show_sample_shares_and_printers(MainWindow& window, AppState& app);

} // namespace lib
