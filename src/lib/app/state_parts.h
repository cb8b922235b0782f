#pragma once

// The parts of the application state that several features' handlers take together, and the whole-state forms of
// the view's, the network file's and the admin dialog's functions, which pick those parts.

#include "lib/state/network_updates.h"
#include "lib/view/device_entry_queries.h"
#include "lib/view/view_refresh.h"

#include <string_view>
#include <vector>

namespace lib
{

struct AppState;

/// The parts of `app` that the network view is built from.
[[nodiscard]] ViewParts view_parts(AppState& app);

/// The whole-picture updates bound to `app`: the device entries, the view and the scan. `app` outlives every call;
/// the parts that carry them are handed out only while it exists.
[[nodiscard]] NetworkUpdates network_updates(AppState& app);

/// `refresh_network_view` with the parts of `app`.
void refresh_network_view(MainWindow& window, AppState& app);

/// `refresh_network_state` with the parts of `app`.
void refresh_network_state(AppState& app);

/// `update_device_history` with the parts of `app`.
void update_device_history(AppState& app);

/// `list_network_computers` with the parts of `app`, whose sharing state keeps the kinds.
[[nodiscard]] std::vector<NetworkComputer> list_network_computers(AppState& app);

/// Saves the shared network configuration to the network file through the re-read and merge, stamping this
/// computer for the network `network_key`; only the in-memory stamp without a network file. Silent. UI thread.
void save_network_config(AppState& app, std::string_view network_key);

/// `show_password_states` with the parts of `app`.
void show_password_states(MainWindow& window, const AppState& app);

} // namespace lib
