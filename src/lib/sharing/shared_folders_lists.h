#pragma once

#include "core/common/result.h"
#include "core/sharing/other_computers/computer_shares.h"
#include "core/sharing/share_records.h"
#include "lib/rows/network_share_row.h"
#include "lib/rows/share_group_row.h"
#include "lib/state/shared_folders_state.h"

#include <QString>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace lib
{

class MainWindow;
struct SharesCells;

/// The kind words whose computers the page lists first.
[[nodiscard]] bool is_server_kind(const std::string& kind);

/// Servers and NAS boxes first, then the names in natural order ("Box 2" before "Box 10"), then the addresses.
/// Pure.
void sort_share_computers(std::vector<core::ComputerShares>& computers,
    const std::map<std::string, std::string>& kinds_by_address);

/// The page's row of one of this computer's shared folders, under the page's name of this computer. Pure.
[[nodiscard]] ShareGroupFolderRow own_folder_row(const core::LocalShare& share, const QString& display_name);
/// The page's row of another computer's shared folder. Pure.
[[nodiscard]] ShareGroupFolderRow network_folder_row(const core::ShareEntry& share,
    const core::ComputerShares& computer);

/// The page's groups: this computer first, then every other computer in the stored order, with its kind (else
/// "pc") and the user signed in to it in this run (else empty). Pure.
[[nodiscard]] std::vector<ShareGroupRow> share_group_rows(const SharedFoldersState& state,
    const QString& own_computer_name,
    const std::map<std::string, std::string>& kinds_by_address,
    const std::map<std::string, core::SignIn>& sign_ins);

/// Rebuilds the window's `share_groups` from the cells. UI thread.
void rebuild_shared_folders_list(MainWindow& window, const SharesCells& cells);

/// The Share a Folder page's list: one row per other computer in the stored order, each with all its folders, open
/// when its address is in `expanded` and it has folders. Pure.
[[nodiscard]] std::vector<NetworkShareRow> network_share_rows(const std::vector<core::ComputerShares>& computers,
    const std::set<std::string>& expanded);

/// Rebuilds the window's `network_share_rows` from the cells. UI thread.
void rebuild_network_share_rows(MainWindow& window, const SharesCells& cells);

/// Opens a computer of the Share a Folder page's list when it is closed, else closes it, and rebuilds the list.
/// UI thread.
void toggle_share_computer(MainWindow& window, SharesCells& cells, const std::string& address);

/// Stores a search's outcome (a failure empties the list), rebuilds the groups and the Share a Folder page's list,
/// sets the note and clears the busy flag. UI thread.
void show_network_shares_result(MainWindow& window,
    SharesCells& cells,
    const core::Result<std::vector<core::ComputerShares>>& outcome);

/// Replaces one computer's entry (by address; appended when new) and rebuilds the groups and the Share a Folder
/// page's list. UI thread.
void replace_share_computer(MainWindow& window, SharesCells& cells, core::ComputerShares computer);

} // namespace lib
