#pragma once

#include "core/devices/device_history.h"
#include "core/devices/device_list.h"
#include "core/store/config_save.h"
#include "lib/state/device_view.h"
#include "lib/state/start_facts.h"
#include "lib/state/window_settings.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace lib
{

struct ViewParts;

/// Rebuilds the device entries from the snapshot (the sample network in demo mode), adds the probe answers and
/// the Link computers' names and kinds, saves the network configuration, records the look in the history and
/// appends the remembered devices. The caller rebuilds the view afterwards. UI thread.
void refresh_network_state(const ViewParts& parts);

/// Drops the remembered devices and, while offline devices are shown on a connected network, appends the ones the
/// history remembers but the snapshot does not show, last seen first. UI thread.
void rebuild_device_entries(DeviceView& devices, const WindowSettings& settings);

/// Records the current entries in the history of the current network and writes history.json when it changed.
/// Does nothing in demo mode without a history file, or without a network. UI thread.
void update_device_history(const StartFacts& start, DeviceView& devices, core::SharedConfig& shared_config);

/// The logs of `history` that no entry shows (and not the Internet node's), last seen first, equal times in key
/// order. Pure.
[[nodiscard]] std::vector<std::pair<std::string, const core::DeviceLog*>> remembered_logs(const core::History& history,
    std::span<const core::DeviceEntry> entries);

} // namespace lib
