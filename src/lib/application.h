#pragma once

#include "lib/app_state.h"
#include "lib/start_options.h"

#include <QString>

#include <memory>
#include <optional>

namespace lib {

class MainWindow;

/// Loads the stored state, wires the main window and starts the services and timers of a normal start.
[[nodiscard]] std::unique_ptr<AppState> start_application(MainWindow& window, StartOptions options);

/// Runs the event loop until the program is asked to quit. Returns the UI toolkit's error, or none on success.
[[nodiscard]] std::optional<QString> run_event_loop(MainWindow& window, bool real_network, bool background);

} // namespace lib
