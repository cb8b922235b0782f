#include "lib/devices/scan_job.h"

#include "core/checks/internet_check.h"
#include "lib/window/job_post.h"

#include <system_error>
#include <thread>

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
                         const core::JobControl& control) {
        ScanResults results;
        // The Internet check waits on a server far away, the scan step on the home network: the check runs beside
        // the sweep and the probes, so a slow or silent resolver no longer holds the devices back.
        std::optional<std::string> address;
        std::jthread check;
        if (settings.external_ip && settings.probe) {
            try {
                check = std::jthread([&address, &work] {
                    address = work.address_check();
                });
            } catch (const std::system_error&) {
                // No second thread: the check runs after the scan step, as it would alone.
            }
        }
        const bool checking_beside = check.joinable();
        if (settings.probe)
            results.probes = work.scan_step();
        if (checking_beside)
            check.join();
        // The program is ending: nobody waits for the rest.
        if (control.stop_requested())
            return;
        if (checking_beside)
            results.public_address = std::move(address);
        else if (settings.external_ip)
            results.public_address = work.address_check();
        slot->store(std::move(results));
        // The slot's lock is released before the notice goes out.
        post_to_ui_thread(target, [finished](QObject& /*target*/) {
            if (finished)
                finished();
        });
    });
}

} // namespace lib
