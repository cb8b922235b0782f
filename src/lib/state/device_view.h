#pragma once

#include "core/devices/device_history.h"
#include "core/devices/device_list.h"
#include "core/devices/scan.h"
#include "core/looks/star_field.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lib
{

class MapLayoutJobs;
class ScanResultSlot;
class ViewRebuildJobs;

/// The devices the window shows and what they are built from: the entries, the history, the probe answers, the
/// scan in progress and the map's stars.
struct DeviceView {
    bool scanning = false;
    int connection_filter = 0;
    /// The device entries of the current view and the shown name of their network.
    std::vector<core::DeviceEntry> entries;
    /// How many of `entries` come from the current snapshot; the rest are remembered devices from the history.
    std::size_t live_entry_count = 0;
    /// The device key of each row of the device list as last shown; handlers map rows to keys through it.
    std::vector<std::string> shown_device_keys;
    std::string network_label;
    bool connected = false;
    /// The device history of every network looked at, and history.json (none in demo mode or without a data folder).
    core::HistoryStore history_store;
    std::optional<std::filesystem::path> history_path;
    /// The map background's stars; the animation timer moves them.
    core::StarField star_field;
    /// The device keys present when the Add a Device page started looking; none while it does not look.
    std::optional<std::set<std::string>> add_device_baseline;
    /// The probe answers of the last scan, applied by each refresh while probing is on.
    core::ProbeMap probe_answers;
    /// The alerts of the last rebuild that may sound and notify: this computer's own "[Intruder]" and
    /// "[New device]" alerts, never another computer's.
    std::vector<std::string> sounding_alerts;
    /// This computer's system name, asked once.
    std::optional<std::string> this_computer_os;
    /// Where the scan job leaves its results; made with the first scan.
    std::shared_ptr<ScanResultSlot> scan_slot;
    /// Takes a scan's results once its job has left them in `scan_slot`; the scan handlers put it here, bound to
    /// the window and the state, so that it does nothing once either is gone. UI thread.
    std::function<void()> finish_scan;
    /// The map layouts of large networks, made on a job's thread; made with the first refresh.
    std::shared_ptr<MapLayoutJobs> map_layouts;
    /// The view rebuilds of large networks, made on a job's thread; made with the first refresh.
    std::shared_ptr<ViewRebuildJobs> view_rebuilds;
    /// A scan has finished since the program started, so the device list holds what it woke.
    bool first_scan_finished = false;
};

} // namespace lib
