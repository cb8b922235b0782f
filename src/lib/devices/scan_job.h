#pragma once

#include "core/devices/scan.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace lib
{

/// The settings a scan starts with.
struct ScanSettings {
    bool probe = false;
    bool external_ip = false;
};

/// One scan's findings: the probe answers (none when it did not probe) and the public address (none when the
/// check did not run or gave nothing).
struct ScanResults {
    std::optional<core::ProbeMap> probes;
    std::optional<std::string> public_address;
};

/// What a scan left for the UI thread. Shared by the scan job and the UI thread for the program's whole run.
class ScanResultSlot
{
public:
    /// Replaces both parts with one run's results.
    void store(ScanResults results);

    /// Takes both parts and leaves the slot taken; none when already taken (or never filled).
    [[nodiscard]] std::optional<ScanResults> take();

private:
    std::mutex m_lock;
    std::optional<ScanResults> m_results;
};

/// The work of a scan; tests put in their own. The two steps may run at the same time on two threads.
struct ScanWork {
    std::function<core::ProbeMap()> scan_step = [] {
        return core::local_scan_range();
    };
    std::function<std::optional<std::string>()> address_check;
};

/// Runs one scan as a job, stores the results in `slot`, then runs `finished` on the UI thread while `target`
/// exists. With both settings on, the address check runs on a second thread beside the scan step and the job waits
/// for both. A job asked to stop by the end of its scan step stores and posts nothing. False when the job could not
/// start (nothing runs, nothing is posted).
bool start_scan_job(ScanSettings settings,
    std::shared_ptr<ScanResultSlot> slot,
    QPointer<QObject> target,
    std::function<void()> finished,
    ScanWork work = {});

} // namespace lib
