#pragma once

// The device edits, the scan and the Add a Device page wired from the application state.

#include <memory>

namespace lib
{

class MainWindow;
struct AppState;

/// `wire_device_handlers` with the parts of `app`; puts `save_changed_config` in as the Link's `config_changed`.
void wire_device_handlers(MainWindow& window, const std::shared_ptr<AppState>& app);

/// `wire_scan_handlers` with the parts of `app`.
void wire_scan_handlers(MainWindow& window, const std::shared_ptr<AppState>& app);

/// `start_scan` with the parts of `app`.
void start_scan(MainWindow& window, AppState& app);

/// `wire_add_device_handlers` with the parts of `app`.
void wire_add_device_handlers(MainWindow& window, const std::shared_ptr<AppState>& app);

} // namespace lib
