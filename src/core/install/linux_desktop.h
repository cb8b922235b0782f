#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// The program's two desktop entries, in the order they are handled.
inline constexpr std::string_view program_entry_name = "zorvik-network-manager";
inline constexpr std::string_view shares_entry_name = "zorvik-network-share";

/// An entry is a few hundred bytes; a longer file is read only this far.
inline constexpr std::size_t desktop_entry_read_limit = 256 * 1024;

/// The built-in text of an entry ("zorvik-network-manager" or "zorvik-network-share"), as installed: its Exec line
/// starts the program by its name. Pure.
[[nodiscard]] std::string desktop_entry_text(std::string_view name);

/// The same text with `exec_program` (already quoted for an Exec line) as the program its Exec line starts. Pure.
[[nodiscard]] std::string desktop_entry_text(std::string_view name, std::string_view exec_program);

/// The program as an Exec line of the user's own entries names it: by its name when that name, looked up in PATH,
/// is this very program; else by its full path, quoted (a build, or a copy outside PATH). Reads the file system.
[[nodiscard]] std::string entry_exec_program();

/// The same from the running program's path and the file its name finds in PATH (none when either is unknown).
/// Reads the file system (whether the two are one file).
[[nodiscard]] std::string entry_exec_program_for(const std::optional<std::filesystem::path>& running,
    const std::optional<std::filesystem::path>& found_in_path);

/// The system applications folders, tried in order.
[[nodiscard]] std::vector<std::filesystem::path> system_application_folders();

/// Writes the two entries into `target`, their Exec lines starting `exec_program`, or removes target's own copy of
/// an entry a system folder already holds: the number of files written or removed. Blocking.
[[nodiscard]] int write_menu_entries(const std::filesystem::path& target,
    const std::vector<std::filesystem::path>& system_folders,
    std::string_view exec_program = program_entry_name);

/// Copies the installed entries into `target` with the icon's full path; the files written. Blocking.
[[nodiscard]] std::vector<std::filesystem::path> copy_desktop_entries(const std::filesystem::path& target,
    const std::vector<std::filesystem::path>& sources,
    bool overwrite);

/// Puts the shares browser's launcher on the Xfce panel or into the GNOME, Unity or Cinnamon favourites: whether
/// it is there afterwards. Blocking.
[[nodiscard]] bool pin_shares_to_panel();

/// The favourites list with `entry` added, from what "gsettings get" printed; none when it cannot be read or
/// already holds the entry. Pure.
[[nodiscard]] std::optional<std::string> add_favourite_entry(std::string_view printed, std::string_view entry);

/// The whole numbers of a text, one per line that holds one. Pure.
[[nodiscard]] std::vector<std::int32_t> read_panel_ids(std::string_view text);

/// The panel's plugin ids with the new launcher placed before the task list (or last). Pure.
[[nodiscard]] std::vector<std::int32_t>
place_launcher_id(std::vector<std::int32_t> ids, std::int32_t new_id, bool task_list_found, std::int32_t task_list_id);

/// A program's standard output when it ran and succeeded. Blocking.
[[nodiscard]] std::optional<std::string> run_capture(const std::string& program,
    const std::vector<std::string>& arguments);

/// The user's applications folder and desktop folder (XDG); none without HOME.
[[nodiscard]] std::optional<std::filesystem::path> user_applications_folder();
[[nodiscard]] std::optional<std::filesystem::path> user_desktop_folder();

/// The user's folder for the entries' icons: hicolor's 256x256 applications folder under XDG_DATA_HOME (else
/// ~/.local/share/icons); none without HOME.
[[nodiscard]] std::optional<std::filesystem::path> user_icon_folder();

/// The PNG pictures of the two entries' icons; an empty one is not installed.
struct EntryIcons {
    std::string program_png;
    std::string shares_png;
};

/// Writes the icon of each entry that `target` holds, as "<entry name>.png" in `icon_folder`: the files written.
/// Blocking.
[[nodiscard]] std::vector<std::filesystem::path> write_entry_icons(const std::filesystem::path& icon_folder,
    const std::filesystem::path& target,
    const EntryIcons& icons);

/// What add_linux_desktop_icons made: the desktop copies (none with the reason in `error`) and the menu entries.
struct LinuxIconsOutcome {
    std::optional<int> desktop_copies;
    int menu_entries = 0;
    std::string error;
};

/// The Linux "--add-icons" and restore: menu entries in the user's applications folder with their icons in the
/// user's icon folder, copies on the desktop. Blocking.
[[nodiscard]] LinuxIconsOutcome add_linux_desktop_icons(bool overwrite, const EntryIcons& icons);

/// The files add_linux_desktop_icons would write now, found without writing anything (for the sample network);
/// none with the reason in `error`. Blocking.
struct LinuxIconsPlan {
    std::vector<std::filesystem::path> menu_entries;
    std::vector<std::filesystem::path> icons;
    std::vector<std::filesystem::path> desktop_copies;
    std::string error;
};
[[nodiscard]] LinuxIconsPlan plan_linux_desktop_icons(bool overwrite);

} // namespace core
