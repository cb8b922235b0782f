#pragma once

#include "core/sharing/browse_place.h"
#include "lib/state/start_options.h"

#include <memory>
#include <string>

namespace lib
{

struct AppState;
class MainWindow;

/// The "--shares" start: the Zorvik Shares window alone, at the list of shared folders on the network, until it
/// is closed. The program's exit code; when the window cannot be made, `error` says why.
[[nodiscard]] int shares_window_standalone(const StartOptions& options, std::string* error = nullptr);

/// Opens a Zorvik Shares window from the main window on `place`; it joins the main window's event loop and stays
/// (hidden once closed) until the main window goes. On failure the main window's notice says so.
void open_folder_window(MainWindow& main_window, const std::shared_ptr<AppState>& app, core::BrowsePlace place);

} // namespace lib
