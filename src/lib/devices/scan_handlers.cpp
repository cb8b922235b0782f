#include "lib/devices/scan_handlers.h"

#include "lib/devices/scan_job.h"
#include "lib/main_window/main_window.h"
#include "lib/shared_folders/shared_folders_handlers.h"

namespace lib
{

bool scan_may_start(const ScanParts& parts)
{
    return parts.start.real_network && (parts.settings.probe || parts.settings.external_ip) && !parts.devices.scanning;
}

void start_scan(MainWindow& window, ScanParts& parts)
{
    if (!scan_may_start(parts))
        return;
    if (!parts.devices.scan_slot)
        parts.devices.scan_slot = std::make_shared<ScanResultSlot>();
    parts.devices.scanning = true;
    window.set_scanning(true);
    const ScanSettings settings{parts.settings.probe, parts.settings.external_ip};
    if (!start_scan_job(settings, parts.devices.scan_slot, QPointer<QObject>(&window), parts.devices.finish_scan)) {
        // No worker, no result: the next timer or Refresh may try again.
        parts.devices.scanning = false;
        window.set_scanning(false);
    }
}

void refresh_clicked(MainWindow& window, ScanParts& parts)
{
    parts.network.rebuild_entries();
    parts.network.refresh_view(window);
    start_scan(window, parts);
}

void scan_finished(MainWindow& window, ScanParts& parts)
{
    std::optional<ScanResults> results;
    if (parts.devices.scan_slot)
        results = parts.devices.scan_slot->take();
    parts.devices.scanning = false;
    if (results) {
        // A setting switched off while the scan ran keeps that scan's late answers out.
        if (results->probes && parts.settings.probe)
            parts.devices.probe_answers = std::move(*results->probes);
        if (results->public_address && parts.settings.external_ip)
            parts.checks.public_address = std::move(*results->public_address);
    }
    parts.network.rebuild_entries();
    parts.network.refresh_view(window);
    window.set_scanning(false);
    parts.devices.first_scan_finished = true;
    search_again_after_first_scan(window, parts.shares, parts.devices);
}

void access_plan_tick(MainWindow& window, const NetworkUpdates& network)
{
    if (window.task_title() == QStringLiteral("Net Access Control"))
        network.refresh_view(window);
}

void wire_scan_handlers(MainWindow& window, const StateParts<ScanParts>& parts)
{
    window.on_refresh_requested(bound_handler<>(window, parts, &refresh_clicked));
    parts.run([&](ScanParts& p) {
        p.devices.finish_scan = bound_handler<>(window, parts, &scan_finished);
    });
}

} // namespace lib
