#pragma once

#include "core/sharing/browse_place.h"

#include <QPointer>

#include <memory>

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

    // ==== Properties and transfers windows ====
};

} // namespace lib
