#pragma once

// The Shared Folders page wired from the application state.

#include <memory>

namespace lib
{

class MainWindow;
struct AppState;

/// `wire_shared_folders_handlers` with the parts of `app` and, chosen once here, the network's computers or the
/// sample network's; a folder opens in a Zorvik Shares window that shares `app`.
void wire_shared_folders_handlers(MainWindow& window, const std::shared_ptr<AppState>& app);

} // namespace lib
