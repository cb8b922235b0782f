#pragma once

#include "core/sharing/browse_place.h"
#include "core/sharing/share_records.h"

#include <set>
#include <string>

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

    // ==== The side windows ====

    // ==== Search for shared folders ====
    /// A search runs; its result clears it.
    bool searching = false;
    /// The last search's note: empty, or why the network list is empty.
    std::string search_note;
};

} // namespace lib
