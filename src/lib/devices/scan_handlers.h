#pragma once

#include "lib/devices/device_parts.h"

#include <memory>

namespace lib
{

class MainWindow;

/// Whether a scan may start now: real network, probe or external_ip on, none running. Pure.
[[nodiscard]] bool scan_may_start(const ScanParts& parts);

/// Starts a scan unless the sample network is shown, `probe` and `external_ip` are both off, or one runs. When the
/// worker cannot be made the scan counts as finished at once. UI thread.
void start_scan(MainWindow& window, ScanParts& parts);

/// The toolbar's Refresh: the current snapshot at once, then a scan when one may start.
void refresh_clicked(MainWindow& window, ScanParts& parts);

/// Takes the scan's results (only those whose setting is still on), reads the network again and shows it.
void scan_finished(MainWindow& window, ScanParts& parts);

/// The body of the 30-second timer: rebuilds the views only while the "Net Access Control" task page is chosen.
void access_plan_tick(MainWindow& window, const NetworkUpdates& network);

/// Installs the Refresh handler, and `scan_finished` as the state's `finish_scan`, which a scan's job runs.
void wire_scan_handlers(MainWindow& window, const StateParts<ScanParts>& parts);

} // namespace lib
