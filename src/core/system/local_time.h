#pragma once

#include "core/common/schedules.h"

namespace core
{

/// The local time of day: from "date +%H:%M", else from the system clock in this computer's time zone.
[[nodiscard]] ClockTime local_time_hhmm();

} // namespace core
