#pragma once

// The connection checks wired from the application state.

#include <memory>

namespace lib
{

class MainWindow;
struct AppState;

/// `wire_check_handlers` and `wire_wifi_password_show` with the parts of `app` and, chosen once here, the checks of
/// this computer and the network or the sample network's answers.
void wire_check_handlers(MainWindow& window, const std::shared_ptr<AppState>& app);

} // namespace lib
