#pragma once

#include "core/sharing/browsing/browse_place.h"
#include "lib/rows/share_item_row.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lib
{

class SharesWindow;
struct SharesWindowSession;

/// The other computer a place belongs to: its address and shown name; none at the network list and on this
/// computer. Pure.
struct PlaceComputer {
    std::string address;
    std::string name;
};
[[nodiscard]] std::optional<PlaceComputer> place_computer_and_share(const core::BrowsePlace& place,
    const core::SharesUiState& ui);

/// The place text (sidebar key) of a place: empty for the network, the computer key, then share and folders. Pure.
[[nodiscard]] std::string place_key(const core::BrowsePlace& place);

/// The rows every share of the sample network shows: at its top two folders and two files, below it two files.
[[nodiscard]] std::vector<core::FolderItem> sample_folder_items(bool at_share_top);

/// Puts the session's current place on its window (texts, flags, path parts, rows), starts the listing it needs,
/// refreshes the expanded sidebar entries and raises `refresh_sidebar`. UI thread.
void show_shares_place(const std::shared_ptr<SharesWindowSession>& session);

/// Replaces the rows with a new listing of the shown place, keeping the picked names; an equal listing changes
/// nothing, so the view keeps its scroll position. UI thread.
void show_shares_items(SharesWindow& window, std::vector<ShareItemRow> rows);

/// Lists the shown place again, when nothing runs and no dialog, menu or message is shown; one at a time. Not while
/// a transfer works in the shown folder (`relisting_waits_for_transfers`): it is listed once that has ended.
void refresh_shares_listing(const std::shared_ptr<SharesWindowSession>& session);

/// Starts, once per place text, the listing of a computer's shares or of a share's or folder's subfolders for the
/// sidebar; the result raises `refresh_sidebar`.
void start_computer_shares_job(const std::shared_ptr<SharesWindowSession>& session, const std::string& key);

/// `start_computer_shares_job` for every expanded computer and every expanded folder whose subfolders are not known
/// yet; none while the shown place's first listing runs, whose end asks again (and tells the shown folder's own).
/// Without `known_computers`, a computer whose shares are known is left out.
void refresh_all_computer_shares(const std::shared_ptr<SharesWindowSession>& session, bool known_computers = true);

/// Moves the session to the place a place text names (a text naming nothing changes nothing) and shows it.
void open_shares_place(const std::shared_ptr<SharesWindowSession>& session, const std::string& key);

/// Shows the session's current place again after Back, Forward or a tab switch replaced it.
void show_current_place(const std::shared_ptr<SharesWindowSession>& session);

/// Replaces one other computer's shares in the browser's list; an empty list notes that it needs a password.
void set_computer_shares(core::SharesUiState& ui,
    const std::string& address,
    const std::vector<core::ShareEntry>& shares);

} // namespace lib
