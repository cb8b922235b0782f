#include "lib/devices/scan_job.h"

#include "core/checks/internet_check.h"
#include "lib/main_window/main_window.h"
#include "lib/window/job_post.h"

namespace lib
{

void ScanResultSlot::store(ScanResults results)
{
    const std::lock_guard hold(m_lock);
    m_results = std::move(results);
}

std::optional<ScanResults> ScanResultSlot::take()
{
    const std::lock_guard hold(m_lock);
    return std::exchange(m_results, std::nullopt);
}

bool start_scan_job(ScanSettings settings,
    std::shared_ptr<ScanResultSlot> slot,
    QPointer<QObject> target,
    std::function<void()> finished,
    ScanWork work)
{
    if (!work.address_check)
        work.address_check = [] {
            return core::internet_check();
        };
    return start_job([settings, slot = std::move(slot), target, finished = std::move(finished), work = std::move(work)](
                         std::stop_token stop) {
        ScanResults results;
        if (settings.probe)
            results.probes = work.scan_step();
        // The program is ending: nobody waits for the rest.
        if (stop.stop_requested())
            return;
        if (settings.external_ip)
            results.public_address = work.address_check();
        slot->store(std::move(results));
        // The slot's lock is released before the notice goes out.
        post_to_ui_thread(target, [finished](QObject& /*target*/) {
            if (finished)
                finished();
        });
    });
}

bool start_scan_job(ScanSettings settings, std::shared_ptr<ScanResultSlot> slot, QPointer<MainWindow> window)
{
    return start_scan_job(settings, std::move(slot), QPointer<QObject>(window.data()), [window] {
        if (window)
            window->invoke_scan_finished();
    });
}

} // namespace lib
