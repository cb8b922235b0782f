#pragma once

#include "core/sharing/browsing/browse_place.h"
#include "core/sharing/share_records.h"
#include "lib/state/folder_transfers.h"
#include "lib/state/shared_folders_state.h"
#include "lib/state/shares_clipboard_state.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QTimer;

namespace lib
{

class PropertiesWindow;
class TransfersWindow;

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
    /// This computer's shared folders and the other computers with theirs.
    SharedFoldersState shared_folders_state;
    /// Addresses of the computers whose folders the Share a Folder page's list shows.
    std::set<std::string> expanded_computers;
    /// Device address to its kind word, from the device list.
    std::map<std::string, std::string> device_kinds_by_address;

    // ==== The browser's listings, search and sidebar ====
    /// The last search's note, shown at the network list and at a computer without shares.
    std::string computer_list_note;
    /// A search for shared folders runs.
    bool searching = false;
    /// The place text the sidebar was last built for; the expanded entries are pruned only when it changes.
    std::string sidebar_signature;
    /// Computer keys whose share listing runs, so a second request starts no second job.
    std::set<std::string> computers_being_listed;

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
    /// The clipboard generation of a Cut whose fetched copies a Paste of this program moves into place: they leave
    /// their folder as it runs, so that Cut's watch for another program's paste (which looks for them gone) ends.
    std::optional<std::uint64_t> cut_copies_pasting;
    OpenWithChoices open_with_choices;
    /// The transfers the windows started, with the folders each works in: a window's timed relisting of such a
    /// folder waits until they have ended.
    std::vector<FolderTransfer> folder_transfers;
    /// Raised by a paste worker once a Cut was moved; lowered (and the clipboard emptied) on the UI thread.
    std::shared_ptr<std::atomic<bool>> clipboard_used_up = std::make_shared<std::atomic<bool>>(false);
    /// Counts every Copy, Cut and emptying, so a result of an older clipboard is dropped.
    std::shared_ptr<std::atomic<std::uint64_t>> clipboard_generation = std::make_shared<std::atomic<std::uint64_t>>(0);

    // ==== The side windows ====
    /// The transfers window, made on its first opening and kept (hidden and shown again) until the program ends.
    std::shared_ptr<TransfersWindow> transfers_window;
    /// The transfers window's 0.3 s refresh: started once, never stopped.
    std::shared_ptr<QTimer> transfers_timer;
    /// Every Properties window opened: closing one only hides it, so each stays for the rest of the run.
    std::vector<std::shared_ptr<PropertiesWindow>> open_properties_windows;
};

} // namespace lib
