#pragma once

// The admin dialog wired from the application state.

#include <memory>

namespace lib
{

class MainWindow;
struct AppState;

/// `wire_admin_handlers` with the parts of `app`.
void wire_admin_handlers(MainWindow& window, const std::shared_ptr<AppState>& app);

/// `lock_admin` with the parts of `app`.
void lock_admin(MainWindow& window, AppState& app);

} // namespace lib
