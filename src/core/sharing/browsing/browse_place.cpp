#include "core/sharing/browsing/browse_place.h"

#include "core/sharing/share_texts.h"

#include <algorithm>

namespace core
{

namespace
{

constexpr std::string_view network_title = "Shares on your network";
constexpr std::string_view path_separator = " \xE2\x80\xBA "; // " › "

const ComputerEntry* find_computer(const SharesUiState& ui, std::string_view key)
{
    const auto it = std::find_if(ui.computer_list.begin(), ui.computer_list.end(), [&](const ComputerEntry& entry) {
        return entry.key == key;
    });
    return it == ui.computer_list.end() ? nullptr : &*it;
}

const ShareEntry* find_share(const ComputerEntry& computer, std::string_view name)
{
    const auto it = std::find_if(computer.shares.begin(), computer.shares.end(), [&](const ShareEntry& share) {
        return share.name == name;
    });
    return it == computer.shares.end() ? nullptr : &*it;
}

std::optional<SignIn> remembered_for(const SharesUiState& ui, const ComputerEntry& computer)
{
    for (const std::string* text : {&computer.address, &computer.key}) {
        if (text->empty())
            continue;
        if (const auto it = ui.remembered_sign_ins.find(*text); it != ui.remembered_sign_ins.end())
            return it->second;
    }
    return std::nullopt;
}

std::string join_place_text(const std::string& parent, const std::string& child)
{
    std::string text = parent;
    text += place_separator;
    text += child;
    return text;
}

/// Folder names end up in local paths and in smbclient commands; names that could leave the share or break a
/// quoted command are refused there.
bool is_safe_folder_name(std::string_view name, bool on_this_computer)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || ch == '/' || ch == '\\')
            return false;
        if (!on_this_computer && (ch == '"' || ch == ';' || ch == '*' || ch == '?'))
            return false;
    }
    return true;
}

bool safe_folders(const std::vector<std::string>& parts, bool on_this_computer)
{
    return std::all_of(parts.begin() + 2, parts.end(), [&](const std::string& name) {
        return is_safe_folder_name(name, on_this_computer);
    });
}

} // namespace

std::vector<std::string> split_place_text(std::string_view text)
{
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(place_separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

BrowsePlace clone_place(const SharesBrowseState& state)
{
    return state.current;
}

void restore_place(SharesBrowseState& state, const BrowsePlace& place)
{
    state.current = place;
}

void push_place_history(SharesBrowseState& state, const BrowsePlace& previous)
{
    if (previous == state.current)
        return;
    state.back.push_back(previous);
    state.forward.clear();
}

SharesBrowseState snapshot_place(const SharesBrowseState& state)
{
    SharesBrowseState copy;
    copy.current = state.current;
    return copy;
}

std::optional<std::string> move_to_place(SharesBrowseState& state, const SharesUiState& ui, std::string_view text)
{
    const std::vector<std::string> parts = split_place_text(text);
    const BrowsePlace previous = clone_place(state);
    BrowsePlace& place = state.current;
    if (parts.empty()) {
        place.level = 0;
        place.on_this_computer = false;
    } else if (parts.size() == 1) {
        const ComputerEntry* computer = find_computer(ui, parts[0]);
        if (!computer)
            return std::nullopt;
        place.level = 1;
        place.on_this_computer = false;
        place.computer_key = computer->key;
    } else {
        const ComputerEntry* computer = find_computer(ui, parts[0]);
        const ShareEntry* share = computer ? find_share(*computer, parts[1]) : nullptr;
        if (!share || !safe_folders(parts, computer->is_this_computer))
            return std::nullopt;
        place.level = 2;
        place.up_to_computer = true;
        place.on_this_computer = computer->is_this_computer;
        place.computer_key = computer->key;
        place.sign_in = remembered_for(ui, *computer);
        place.computer_label = computer->name;
        place.address = computer->address;
        place.share = share->name;
        place.share_path = share->path;
        place.folders.assign(parts.begin() + 2, parts.end());
    }
    push_place_history(state, previous);
    return place_title(state, ui);
}

std::string place_title(const SharesBrowseState& state, const SharesUiState& ui)
{
    const BrowsePlace& place = state.current;
    if (place.level == 1) {
        const ComputerEntry* computer = find_computer(ui, place.computer_key);
        return computer ? computer->name : std::string(network_title);
    }
    if (place.level == 2)
        return place.share + " on " + place.computer_label;
    return std::string(network_title);
}

std::string place_short_title(const BrowsePlace& place, const SharesUiState& ui)
{
    if (place.level == 1) {
        const ComputerEntry* computer = find_computer(ui, place.computer_key);
        return computer ? computer->name : std::string("Network");
    }
    if (place.level == 2)
        return place.folders.empty() ? place.share : place.folders.back();
    return "Network";
}

std::vector<std::pair<std::string, std::string>> place_path_parts(const SharesBrowseState& state,
    const SharesUiState& ui)
{
    const BrowsePlace& place = state.current;
    std::vector<std::pair<std::string, std::string>> parts{{std::string(network_title), std::string()}};
    if (place.level == 1) {
        const ComputerEntry* computer = find_computer(ui, place.computer_key);
        parts.emplace_back(computer ? computer->name : std::string(), place.computer_key);
    } else if (place.level == 2) {
        parts.emplace_back(place.computer_label, place.computer_key);
        std::string text = join_place_text(place.computer_key, place.share);
        parts.emplace_back(place.share, text);
        for (const std::string& folder : place.folders) {
            text = join_place_text(text, folder);
            parts.emplace_back(folder, text);
        }
    }
    return parts;
}

std::string place_path_text(const SharesBrowseState& state, const SharesUiState& ui)
{
    if (state.current.level == 2)
        return place_folder_path(state);
    std::string text;
    bool first = true;
    for (const auto& part : place_path_parts(state, ui)) {
        if (!first)
            text += path_separator;
        text += part.first;
        first = false;
    }
    return text;
}

std::string smb_address(const std::string& address, const std::string& path_text)
{
    return "smb://" + address + "/" + percent_encode(path_text);
}

std::string place_folder_path(const SharesBrowseState& state)
{
    const BrowsePlace& place = state.current;
    std::string text;
    if (place.on_this_computer) {
        std::string_view root = place.share_path;
        while (root.ends_with('/'))
            root.remove_suffix(1);
        text = root;
        for (const std::string& folder : place.folders)
            text += "/" + folder;
        return text;
    }
    text = smb_address(place.address, place.share);
    for (const std::string& folder : place.folders)
        text += "/" + percent_encode(folder);
    return text;
}

std::optional<SignIn> sign_in_for_place(const SharesBrowseState& state, const SharesUiState& ui)
{
    const BrowsePlace& place = state.current;
    if (!place.address.empty()) {
        if (const auto it = ui.remembered_sign_ins.find(place.address); it != ui.remembered_sign_ins.end())
            return it->second;
    }
    return place.sign_in;
}

std::variant<std::filesystem::path, RemoteFolder> current_place(const SharesBrowseState& state, const SharesUiState& ui)
{
    const BrowsePlace& place = state.current;
    if (place.on_this_computer) {
        std::filesystem::path path(place.share_path);
        for (const std::string& folder : place.folders)
            path /= folder;
        return path;
    }
    return RemoteFolder{place.address, place.share, place.folders, sign_in_for_place(state, ui)};
}

void collect_open_folders(std::vector<SidebarFolderRow>& rows,
    const SharesUiState& ui,
    const std::string& place_text,
    int depth,
    std::string_view current_text)
{
    const auto listed = ui.sidebar_folder_listings.find(place_text);
    if (listed == ui.sidebar_folder_listings.end())
        return;
    for (const std::string& name : listed->second) {
        std::string child = join_place_text(place_text, name);
        const bool expanded = ui.expanded_sidebar_places.contains(child);
        rows.push_back({child, name, depth, 2, true, expanded, child == current_text});
        if (expanded)
            collect_open_folders(rows, ui, child, depth + 1, current_text);
    }
}

bool start_subfolder_listing(SharesUiState& ui,
    std::string_view place_text,
    bool live,
    const std::function<void(SubfolderListing)>& start)
{
    const std::vector<std::string> parts = split_place_text(place_text);
    if (parts.size() < 2)
        return false;
    const ComputerEntry* computer = find_computer(ui, parts[0]);
    const ShareEntry* share = computer ? find_share(*computer, parts[1]) : nullptr;
    if (!share || !safe_folders(parts, computer->is_this_computer))
        return false;
    if (!ui.requested_folder_listings.insert(std::string(place_text)).second)
        return false;
    SubfolderListing listing{std::string(place_text),
        *share,
        std::vector<std::string>(parts.begin() + 2, parts.end()),
        remembered_for(ui, *computer),
        live,
        computer->is_this_computer};
    if (start)
        start(std::move(listing));
    return true;
}

} // namespace core
