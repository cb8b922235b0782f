#pragma once

#include "core/sharing/browsing/browse_place.h"
#include "lib/shares_window/shares_window_parts.h"

#include <memory>

namespace lib
{

class MainWindow;

/// Opens a Zorvik Shares window from the main window on `place`; it joins the main window's event loop and stays
/// (hidden once closed) until the main window goes. On failure the main window's notice says so. `state` is the
/// application state that `parts` refer into; the window keeps it alive.
void open_folder_window(MainWindow& main_window,
    const std::shared_ptr<const void>& state,
    const SharesWindowParts& parts,
    core::BrowsePlace place);

} // namespace lib
