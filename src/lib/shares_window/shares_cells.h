#pragma once

#include "core/sharing/browse_place.h"
#include "core/sharing/share_records.h"

#include <set>
#include <string>
// The browser's clipboard and paste
#include "lib/shares_window/shares_clipboard_state.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace lib
{

/// What the Shared Folders page and every Zorvik Shares window of the UI thread share: sign-ins given in this run,
/// the computers and shared folders found, what is expanded, the browser's clipboard and the side windows. Only
/// the UI thread touches it; jobs get copies.
struct SharesCells {
    // ==== Sign-ins and the browser's computers ====
    /// The browser's computers, folder listings and sidebar state; `browser.remembered_sign_ins` holds the
    /// sign-ins given in this run, by computer address (the page and every window read and change that one map).
    core::SharesUiState browser;
    /// Addresses whose sign-in of this run was found saved too.
    std::set<std::string> saved_sign_in_computers;
    /// Set just before code invokes a window's `refresh` itself, so the refresh shows the place again rather than
    /// searching; the refresh handler clears it.
    bool refresh_keeps_place = false;

    // ==== The Shared Folders page ====

    // ==== The browser's listings, search and sidebar ====

    // ==== The browser's clipboard and paste ====
    /// The browser's own clipboard; none until a Copy or Cut, and again once its cut items were moved.
    std::optional<SharesClipboard> shares_clipboard;
    /// The local paths standing for the copied items on the system clipboard (the items themselves, or fetched copies).
    std::vector<std::filesystem::path> clipboard_local_files;
    /// Copied items of another computer are still being fetched into local copies.
    bool clipboard_fetch_running = false;
    /// The window whose Paste waits for that fetch.
    std::weak_ptr<SharesWindowSession> paste_target_window;
    /// The transfer of that fetch; 0 for none.
    std::uint64_t clipboard_fetch_transfer = 0;
    OpenWithChoices open_with_choices;
    /// Raised by a paste worker once a Cut was moved; lowered (and the clipboard emptied) on the UI thread.
    std::shared_ptr<std::atomic<bool>> clipboard_used_up = std::make_shared<std::atomic<bool>>(false);
    /// Counts every Copy, Cut and emptying, so a result of an older clipboard is dropped.
    std::shared_ptr<std::atomic<std::uint64_t>> clipboard_generation = std::make_shared<std::atomic<std::uint64_t>>(0);

    // ==== The side windows ====
};

} // namespace lib
