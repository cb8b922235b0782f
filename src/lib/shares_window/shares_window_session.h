#pragma once

#include "core/sharing/browse_place.h"

#include <QPointer>
// Copy, paste, delete and opening items
#include "lib/shares_window/shares_clipboard_state.h"

#include <QTimer>

#include <memory>
#include <optional>

namespace lib
{

struct AppState;
class SharesWindow;

/// One Zorvik Shares window's own state: its place with the history, its tabs and timers. Its callback handlers
/// hold it; timers and jobs hold weak handles. The shared state (sign-ins, computers, the clipboard) is the
/// application's `SharesCells`.
struct SharesWindowSession {
    std::shared_ptr<AppState> app;
    SharesWindow* window = nullptr;
    /// False for the sample network.
    bool live = false;
    core::SharesBrowseState browse;

    // ==== Tabs, timers and navigation ====

    // ==== Copy, paste, delete and opening items ====
    /// The paste that waits for name-clash answers; filled and taken on the UI thread only.
    std::optional<PendingPaste> pending_paste;
    /// Watches a Cut that another program may paste; stops with the window.
    std::unique_ptr<QTimer> cut_watch;

    // ==== Properties and transfers windows ====
};

} // namespace lib
