#pragma once

#include <functional>

namespace lib
{

class MainWindow;

/// What a feature's handlers ask of the whole network picture. Rebuilding the device entries, the view and a scan
/// read nearly every part of the application state, so the wiring binds these to the state and a feature's parts
/// carry them; they are called only while the state exists.
struct NetworkUpdates {
    /// Rebuilds the device entries from the snapshot, with the probe answers and the Link computers.
    std::function<void()> rebuild_entries;
    /// Rebuilds everything the window shows and puts it on the window.
    std::function<void(MainWindow&)> refresh_view;
    /// Starts a scan of the network when one may start.
    std::function<void(MainWindow&)> start_scan;
};

} // namespace lib
