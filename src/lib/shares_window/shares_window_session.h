#pragma once

#include "core/sharing/browsing/browse_place.h"
#include "lib/shares_window/shares_folder_watch.h"
#include "lib/shares_window/shares_window_looks.h"
#include "lib/shares_window/shares_window_parts.h"
#include "lib/state/shares_clipboard_state.h"

#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace lib
{

class SharesWindow;

/// One Zorvik Shares window's own state: its place with the history, its tabs and timers. Its callback handlers
/// hold it; timers and jobs hold weak handles. The shared state (sign-ins, computers, the clipboard) is the
/// application's `SharesCells`.
struct SharesWindowSession {
    /// Keeps the application state alive while the window lives; `app` refers into it.
    std::shared_ptr<const void> state;
    /// The parts of the application state the window uses; none until the window is set up.
    std::optional<SharesWindowParts> app;
    SharesWindow* window = nullptr;
    /// False for the sample network.
    bool live = false;
    /// The window is the whole program (started with "--shares"): no main window keeps a device list, so each
    /// search for shared folders reads the network's devices itself.
    bool reads_devices_itself = false;
    /// Such a search first wakes the devices of a home subnet, as the main window's scan does while probing is on.
    bool wakes_devices = false;
    core::SharesBrowseState browse;

    // ==== Tabs, timers and navigation ====
    /// One slot per tab; the current tab's slot is empty, its state being `browse`.
    std::vector<std::optional<core::SharesBrowseState>> tabs = std::vector<std::optional<core::SharesBrowseState>>(1);
    int current_tab = 0;
    /// Counts the places shown, so a listing that ends after the window moved on is dropped.
    std::uint64_t listing_generation = 0;
    /// A relisting of the shown place runs; the auto-refresh starts no second one.
    bool relisting = false;
    /// The auto-refresh left the shown folder alone while a transfer worked in it: it is listed once the last such
    /// transfer has ended, unless it is shown anew before.
    bool relisting_held = false;
    /// The shown place's first listing runs; the sidebar's listings wait for it, so that opening a folder runs one.
    bool listing_place = false;
    /// The place the rows on the window belong to, once rows were put there: the current place's, except while the
    /// current place's first listing runs, when the rows shown before it stay. The commands on picked rows act there.
    std::optional<core::BrowsePlace> rows_place;
    /// The notices of changes in the shown folder, while it is a folder of this computer where they come: the
    /// auto-refresh lists such a folder only once one came. Set as the folder is listed.
    std::unique_ptr<FolderWatch> folder_watch;
    /// Auto-refresh, paste check and tab titles; they stop when the session goes.
    std::vector<std::unique_ptr<QTimer>> timers;

    // ==== Copy, paste, delete and opening items ====
    /// The paste that waits for name-clash answers; filled and taken on the UI thread only.
    std::optional<PendingPaste> pending_paste;
    /// Watches a Cut that another program may paste; stops with the window.
    std::unique_ptr<QTimer> cut_watch;

    // ==== Properties and transfers windows ====

    // ==== Looks ====
    /// settings.json as the settings follow last saw it; none while the window does not follow it.
    std::optional<SettingsFileSeen> settings_seen;
    /// The 0.8 s settings follow; it stops when the session goes.
    std::unique_ptr<QTimer> settings_follow_timer;
};

} // namespace lib
