#pragma once

// The Zorvik Shares window wired from the application state.

#include "core/sharing/browsing/browse_place.h"

#include <memory>

namespace lib
{

class MainWindow;
class SharesWindow;
struct AppState;
struct SharesWindowSession;

/// `set_up_shares_window` with the parts of `app`.
std::shared_ptr<SharesWindowSession> set_up_shares_window(SharesWindow& window,
    const std::shared_ptr<AppState>& app,
    const core::BrowsePlace& place,
    bool live);

/// Gives `session` the parts of `app`, which it keeps alive.
void attach_app_state(SharesWindowSession& session, const std::shared_ptr<AppState>& app);

/// `open_folder_window` with the parts of `app`.
void open_folder_window(MainWindow& main_window, const std::shared_ptr<AppState>& app, core::BrowsePlace place);

} // namespace lib
