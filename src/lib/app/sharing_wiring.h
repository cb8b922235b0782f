#pragma once

// The Share a Folder and Share a Printer pages and the sharing fix wired from the application state.

#include <memory>

namespace lib
{

class MainWindow;
struct AppState;

/// `wire_folder_sharing_handlers` with the parts of `app` and, chosen once here, this computer's sharing or the
/// sample network's.
void wire_folder_sharing_handlers(MainWindow& window, const std::shared_ptr<AppState>& app);

/// `wire_printer_handlers` with the parts of `app` and, chosen once here, this computer's printing or the sample
/// network's.
void wire_printer_handlers(MainWindow& window, const std::shared_ptr<AppState>& app);

/// `wire_sharing_fix` with the parts of `app` and, chosen once here, the network's check or the sample network's.
void wire_sharing_fix(MainWindow& window, const std::shared_ptr<AppState>& app);

} // namespace lib
