#pragma once

#include "core/devices/device_list.h"
#include "core/sharing/browsing/browse_place.h"
#include "core/sharing/other_computers/computer_shares.h"
#include "core/sharing/share_records.h"
#include "lib/shared_folders/shared_folders_actions.h"
#include "lib/view/device_entry_queries.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lib
{

class MainWindow;

/// The computers the page's search asks (`list_network_computers`: online devices with an address that are neither
/// the Internet nor this computer, in device-list order, named as the Devices page names them), at most `most`; a
/// computer without a name goes by its address. Pure.
[[nodiscard]] std::vector<core::ComputerToCheck> share_candidates(const std::vector<NetworkComputer>& computers,
    std::size_t most);

/// The sample network's computers that share folders; a computer signed in to in this run lists the sample
/// folders of a sign-in. Pure.
[[nodiscard]] std::vector<core::ComputerShares> sample_share_computers(
    const std::map<std::string, core::SignIn>& sign_ins);

/// The kind words of the sample computers, by address. Pure.
[[nodiscard]] std::map<std::string, std::string> sample_share_kinds();

/// The folders a sample computer shares once signed in to. Pure.
[[nodiscard]] std::vector<core::ShareEntry> sample_signed_in_shares();

/// Searches once more when a search of the page asked only the devices known before the first scan and that scan
/// has finished (a search still running does it when it ends). UI thread.
void search_again_after_first_scan(MainWindow& window, SharesCells& cells, const DeviceView& devices);

/// Opens a window of its own on a folder of the page, as the page shows it.
using FolderWindowOpener = std::function<void(MainWindow& window, core::BrowsePlace place)>;

/// The Shared Folders page's handlers: the search, signing in and out, opening a folder in a window or in the file
/// manager, installing the sign-in helper, and opening and closing a computer of the Share a Folder page's list.
/// They act through `actions` and open folders through `open_window`.
void wire_shared_folders_handlers(MainWindow& window,
    const StateParts<SharedFoldersParts>& parts,
    std::shared_ptr<SharedFoldersActions> actions,
    FolderWindowOpener open_window);

} // namespace lib
