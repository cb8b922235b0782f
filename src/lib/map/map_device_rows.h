#pragma once

#include "lib/rows/device_info.h"

#include <vector>

class QAbstractItemModel;

namespace lib
{

/// The device rows a Map layer draws: those of the window's device list (`RowModel<DeviceInfo>`), read as they are;
/// none for no model or a model of other rows, which the layer reports once.
[[nodiscard]] const std::vector<DeviceInfo>& map_device_rows(const QAbstractItemModel* devices);

} // namespace lib
