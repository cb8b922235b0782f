#pragma once

// The Settings page wired from the application state.

#include <memory>

namespace lib
{

class MainWindow;
struct AppState;

/// `wire_settings_handlers` with the parts of `app`.
void wire_settings_handlers(MainWindow& window, const std::shared_ptr<AppState>& app);

} // namespace lib
