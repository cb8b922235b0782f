#pragma once

#include <string>
#include <vector>

namespace lib
{

class MainWindow;

/// The row that shows, after a rebuild, the device that `row` showed before it (rows named by their device keys);
/// -1 when that device is gone or `row` showed none.
[[nodiscard]] int
row_after_rebuild(const std::vector<std::string>& before, const std::vector<std::string>& after, int row);

/// Keeps each open device dialog (details, picture, group, name) on its device across a rebuild: it follows the
/// device to its new row, and closes when the device is gone, so no dialog ever acts on a device it did not show.
void follow_device_dialogs(MainWindow& window,
    const std::vector<std::string>& before,
    const std::vector<std::string>& after);

} // namespace lib
