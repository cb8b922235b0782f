#pragma once

// The Appearance choices wired from the application state.

#include <memory>

namespace lib
{

class MainWindow;
struct AppState;

/// `wire_look_handlers` with the parts of `app`.
void wire_look_handlers(MainWindow& window, const std::shared_ptr<AppState>& app);

} // namespace lib
