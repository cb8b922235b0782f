#include "lib/devices/scan_handlers.h"

#include "lib/devices/scan_job.h"
#include "lib/main_window/main_window.h"
#include "lib/shared_folders/shared_folders_handlers.h"
#include "lib/state/window_wiring.h"
#include "lib/view/network_refresh.h"
#include "lib/view/view_refresh.h"

namespace lib
{

bool scan_may_start(const AppState& app)
{
    return app.start.real_network && (app.settings.probe || app.settings.external_ip) && !app.devices.scanning;
}

void start_scan(MainWindow& window, AppState& app)
{
    if (!scan_may_start(app))
        return;
    if (!app.devices.scan_slot)
        app.devices.scan_slot = std::make_shared<ScanResultSlot>();
    app.devices.scanning = true;
    window.set_scanning(true);
    const ScanSettings settings{app.settings.probe, app.settings.external_ip};
    if (!start_scan_job(settings, app.devices.scan_slot, QPointer<MainWindow>(&window))) {
        // No worker, no result: the next timer or Refresh may try again.
        app.devices.scanning = false;
        window.set_scanning(false);
    }
}

void refresh_clicked(MainWindow& window, AppState& app)
{
    refresh_network_state(app);
    refresh_network_view(window, app);
    start_scan(window, app);
}

void scan_finished(MainWindow& window, AppState& app)
{
    std::optional<ScanResults> results;
    if (app.devices.scan_slot)
        results = app.devices.scan_slot->take();
    app.devices.scanning = false;
    if (results) {
        // A setting switched off while the scan ran keeps that scan's late answers out.
        if (results->probes && app.settings.probe)
            app.devices.probe_answers = std::move(*results->probes);
        if (results->public_address && app.settings.external_ip)
            app.checks.public_address = std::move(*results->public_address);
    }
    refresh_network_state(app);
    refresh_network_view(window, app);
    window.set_scanning(false);
    app.devices.first_scan_finished = true;
    search_again_after_first_scan(window, app.shares, app.devices);
}

void access_plan_tick(MainWindow& window, AppState& app)
{
    if (window.task_title() == QStringLiteral("Net Access Control"))
        refresh_network_view(window, app);
}

void wire_scan_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    window.on_refresh_requested(bound_handler<>(window, app, &refresh_clicked));
    window.on_scan_finished(bound_handler<>(window, app, &scan_finished));
}

} // namespace lib
