#pragma once

#include "lib/rows/device_info.h"

#include <QString>

namespace lib
{

/// What the details dialog says about a device, one fact a line, with no line feed at either end.
[[nodiscard]] QString device_details_text(const DeviceInfo& row);

/// The picture picker's line on who chose the device's picture.
[[nodiscard]] QString picture_source_text(const DeviceInfo& row);

/// The group chooser's line on the device's group and who chose it.
[[nodiscard]] QString group_source_text(const DeviceInfo& row);

/// The Internet, the router and this computer are fixed parts of every network: never removed or watched, and
/// always shown as trusted.
[[nodiscard]] bool is_fixed_entry(const DeviceInfo& row);

/// The router and the Internet keep the group, picture and connection the program gives them.
[[nodiscard]] bool keeps_program_choices(const DeviceInfo& row);

} // namespace lib
