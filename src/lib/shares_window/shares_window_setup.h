#pragma once

#include "core/sharing/browsing/browse_place.h"
#include "lib/shares_window/shares_window_parts.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace lib
{

class SharesWindow;
struct SharesWindowSession;

/// Sets a new window up on `place`: the stored view (not in the sample network), the first place, the handlers of
/// every callback, the tab titles and the sidebar, whether Paste has something, and the window's repeating timers
/// (auto-refresh every 2 s when the place is on this computer, else 10 s; the paste check every 4 s; the tab titles
/// every 0.6 s). The session is held by the window's handlers. UI thread.
/// `state` is the application state that `parts` refer into; the session keeps it alive.
std::shared_ptr<SharesWindowSession> set_up_shares_window(SharesWindow& window,
    const std::shared_ptr<const void>& state,
    const SharesWindowParts& parts,
    const core::BrowsePlace& place,
    bool live);

/// What each tick of the auto-refresh does, when the window is shown: the sign-in shown for another computer, and
/// the place listed again, a folder of this computer only once a change in it was told (`shown_folder_unchanged`).
/// A hidden window's folder watch goes. UI thread.
void auto_refresh_tick(const std::shared_ptr<SharesWindowSession>& session);

/// A started repeating timer whose tick runs only while the session and its window are there; the tick holds a weak
/// handle, so the timer never keeps the window's state alive. UI thread.
[[nodiscard]] std::unique_ptr<QTimer> make_session_timer(const std::shared_ptr<SharesWindowSession>& session,
    std::chrono::milliseconds interval,
    std::function<void(const std::shared_ptr<SharesWindowSession>&)> tick);

} // namespace lib
