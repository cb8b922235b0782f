#pragma once

#include "core/common/result.h"
#include "lib/app/app_state.h"
#include "lib/start/tray.h"
#include "lib/state/start_options.h"

#include <QString>

#include <memory>
#include <optional>

namespace lib
{

class MainWindow;

/// Loads the stored state, wires the main window and starts the services and timers of a normal start. Handlers
/// and timers hold the state weakly: it lives as long as the caller keeps it, and its job runner is the one
/// `start_job` uses. The error "cannot create a key" when the Link identity cannot be made; the program then ends.
[[nodiscard]] core::Result<std::shared_ptr<AppState>> start_application(MainWindow& window, StartOptions options);

/// Installs the handler that makes the desktop and menu shortcuts again and says how it went; with the sample
/// network it makes nothing and says what it would make.
void wire_restore_shortcuts(MainWindow& window, bool real_network);

/// Whether the window is shown when the event loop starts: always without a tray icon, else unless in the
/// background. Pure.
[[nodiscard]] bool show_window_at_start(bool tray_made, bool background);

/// Whether closing the main window ends the program: only when there is no tray icon to bring it back. Pure.
[[nodiscard]] bool close_ends_program(bool tray_made);

/// Runs the event loop until the program is asked to quit; the tray and the alert timer use `switches`. Returns the UI
/// toolkit's error, or none on success. `tray_available` is the seam for the tray host.
[[nodiscard]] std::optional<QString> run_event_loop(MainWindow& window,
    const SystemSwitches& switches,
    bool real_network,
    bool background,
    const TrayAvailable& tray_available = system_tray_available);

} // namespace lib
