#pragma once

#include "lib/app_state.h"

namespace lib
{

/// Reads the devices of the network again (the sample network in demo mode), with the kept probe answers while
/// `probe` is on, saves the network configuration, brings the device history up to date and rebuilds the entries.
/// UI thread.
void refresh_network_state(AppState& app);

/// Cuts the entries back to the devices present now and, while offline devices are shown, adds the devices the
/// history of this network remembers behind them. UI thread.
void rebuild_device_entries(AppState& app);

} // namespace lib
