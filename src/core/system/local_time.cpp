#include "core/system/local_time.h"

#include "core/common/clock_time.h"
#include "core/system/process_run.h"

#include <chrono>
#include <ctime>

namespace core
{

ClockTime local_time_hhmm()
{
    if (const auto run = run_process(tool_request("date", {"+%H:%M"}, std::chrono::seconds(5))); run.succeeded()) {
        if (const auto time = parse_clock_time(run.out))
            return *time;
    }
    // Curfews are typed in local clock time, so the fallback must be local time too, not UTC.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return static_cast<ClockTime>(local.tm_hour * 60 + local.tm_min);
}

} // namespace core
