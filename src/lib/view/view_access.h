#pragma once

#include "core/common/schedules.h"
#include "core/devices/device_list.h"
#include "core/store/network_config.h"
#include "lib/rows/access_row.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lib
{

/// The Net Access Control page's rows, sentence and router advice.
struct AccessPlan {
    std::vector<AccessRow> rows;
    QString summary_text;
    bool any_device_paused = false;
    QString router_maker_name;
    QString router_advice_text;
};

/// Builds the plan of the live devices (not the router, this computer or the Internet node). The local time is
/// asked once, and only when some device has a curfew.
[[nodiscard]] AccessPlan access_plan(const std::vector<core::DeviceEntry>& entries,
    std::size_t live_entry_count,
    const std::vector<std::string>& keys,
    const std::vector<std::string>& shown_names,
    const std::map<std::string, core::DeviceRecord>& records,
    std::uint64_t now,
    const std::function<core::ClockTime()>& local_time);

} // namespace lib
