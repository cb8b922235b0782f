#pragma once

#include <string>

namespace lib
{

class MainWindow;
struct AppState;
struct DeviceView;

/// Rebuilds everything the window shows from the application state and puts it on the window. Handlers call it
/// after a change to the records, the history or the Link state.
void refresh_network_view(MainWindow& window, AppState& app);

/// The device key of the row the device list shows at `row`; empty when the row does not exist.
[[nodiscard]] std::string device_key_at(const DeviceView& devices, int row);

/// The row the device list shows for `key`; -1 when it is not shown.
[[nodiscard]] int device_row_of(const DeviceView& devices, const std::string& key);

} // namespace lib
