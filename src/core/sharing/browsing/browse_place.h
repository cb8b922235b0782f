#pragma once

#include "core/sharing/share_records.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace core
{

/// Joins the parts of a place text: computer key, share, folders.
inline constexpr char place_separator = '\x1F';

/// A place of the shares browser: level 0 the network, 1 a computer, 2 a share or a folder inside it.
struct BrowsePlace {
    std::string computer_label;
    std::string address;
    std::string share;
    std::string share_path;
    std::vector<std::string> folders;
    std::string computer_key;
    std::optional<SignIn> sign_in;
    bool on_this_computer = false;
    bool up_to_computer = false;
    int level = 0;
    friend bool operator==(const BrowsePlace&, const BrowsePlace&) = default;
};

/// One shares window's place with its back and forward history (newest last).
struct SharesBrowseState {
    BrowsePlace current;
    std::vector<BrowsePlace> back;
    std::vector<BrowsePlace> forward;
    /// Guards the window's one background job: it starts only when setting the flag finds it clear.
    std::shared_ptr<std::atomic<bool>> job_running = std::make_shared<std::atomic<bool>>(false);
};

/// The shares pages' state of the UI thread that places read.
struct SharesUiState {
    std::vector<ComputerEntry> computer_list;
    /// Sign-ins remembered since the program started, by the computer's address or key.
    std::map<std::string, SignIn> remembered_sign_ins;
    /// Place text to its listed subfolder names, in listed order.
    std::map<std::string, std::vector<std::string>> sidebar_folder_listings;
    std::set<std::string> expanded_sidebar_places;
    std::set<std::string> requested_folder_listings;
};

/// The parts of a place text; the empty text has none. Pure.
[[nodiscard]] std::vector<std::string> split_place_text(std::string_view text);

[[nodiscard]] BrowsePlace clone_place(const SharesBrowseState& state);
/// Replaces the current place; the history stays.
void restore_place(SharesBrowseState& state, const BrowsePlace& place);
/// Pushes `previous` onto the back history (emptying the forward one) unless it equals the current place.
void push_place_history(SharesBrowseState& state, const BrowsePlace& previous);
/// A new state at the same place, with empty histories and its own clear job flag.
[[nodiscard]] SharesBrowseState snapshot_place(const SharesBrowseState& state);

/// Moves to the place a place text names and records the history; the window title of the new place, or none
/// when the text names a computer or share that is not listed (then nothing changed).
[[nodiscard]] std::optional<std::string>
move_to_place(SharesBrowseState& state, const SharesUiState& ui, std::string_view text);

[[nodiscard]] std::string place_title(const SharesBrowseState& state, const SharesUiState& ui);
[[nodiscard]] std::string place_short_title(const BrowsePlace& place, const SharesUiState& ui);
/// (label, place text) of each step of the path bar, the network first.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> place_path_parts(const SharesBrowseState& state,
    const SharesUiState& ui);
[[nodiscard]] std::string place_path_text(const SharesBrowseState& state, const SharesUiState& ui);
/// The folder's address: a local path for this computer's share, else "smb://" with encoded names.
[[nodiscard]] std::string place_folder_path(const SharesBrowseState& state);
/// A share or folder of another computer as the file manager opens it: "smb://" + address + "/" + the
/// percent-encoded path text. Pure.
[[nodiscard]] std::string smb_address(const std::string& address, const std::string& path_text);
[[nodiscard]] std::optional<SignIn> sign_in_for_place(const SharesBrowseState& state, const SharesUiState& ui);

/// The place to act on: a local folder for this computer's share, else the remote folder.
[[nodiscard]] std::variant<std::filesystem::path, RemoteFolder> current_place(const SharesBrowseState& state,
    const SharesUiState& ui);

/// One folder line of the sidebar tree.
struct SidebarFolderRow {
    std::string place_text;
    std::string name;
    int depth = 0;
    int kind = 2;
    bool is_folder = true;
    bool expanded = false;
    bool current = false;
};

/// Appends the rows of the place's listed subfolders, each expanded one followed by its own (tree order).
void collect_open_folders(std::vector<SidebarFolderRow>& rows,
    const SharesUiState& ui,
    const std::string& place_text,
    int depth,
    std::string_view current_text);

/// What the subfolder listing job of one sidebar folder gets.
struct SubfolderListing {
    std::string place_text;
    ShareEntry share;
    std::vector<std::string> folders;
    std::optional<SignIn> sign_in;
    bool live = false;
    bool on_this_computer = false;
};

/// Starts the listing of a sidebar folder's subfolders once per place text; true when `start` was called.
bool start_subfolder_listing(SharesUiState& ui,
    std::string_view place_text,
    bool live,
    const std::function<void(SubfolderListing)>& start);

} // namespace core
