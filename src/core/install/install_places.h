#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

inline constexpr std::string_view display_name = "Zorvik Network Manager";
inline constexpr std::string_view program_file_name = "zorvik-network-manager.exe";
inline constexpr std::string_view maker_name = "Brindlecot";
inline constexpr std::string_view maker_web_site = "https://www.zorvik.net";

/// One value of the uninstall entry, as reg.exe takes it.
struct UninstallValue {
    std::string name;
    std::string type;
    std::string data;
};

/// The install folder: "ProgramFiles" + the program's name for everyone, "LOCALAPPDATA"/Programs + the name just
/// for me; none when the variable is unset or empty.
[[nodiscard]] std::optional<std::filesystem::path> program_files_folder(bool everyone);

/// The installed program file of a kind; none when its folder is none.
[[nodiscard]] std::optional<std::filesystem::path> installed_exe_path(bool everyone);

/// "HKCU\...\Uninstall\ZorvikNetworkManager", or the same under "HKLM" for everyone. Pure.
[[nodiscard]] std::string uninstall_key(bool everyone);

/// The nine values of the uninstall entry, in the order they are written. Pure.
[[nodiscard]] std::vector<UninstallValue> uninstall_entry_values(const std::filesystem::path& program,
    const std::filesystem::path& folder,
    std::string_view version);

/// Whether the kind's uninstall entry is there (reg.exe query of DisplayName). Blocking.
[[nodiscard]] bool uninstall_entry_exists(bool everyone);

/// The kinds whose program file exists and whose uninstall entry is there, just for me first. Blocking.
[[nodiscard]] std::vector<bool> installed_kinds();

/// The kinds whose program file exists, just for me first. Blocking.
[[nodiscard]] std::vector<bool> kinds_with_program_file();

/// Writes the uninstall entry value by value; every value is tried. None when all were written, else the sentence
/// that says the entry is incomplete. Blocking.
[[nodiscard]] std::optional<std::string> write_uninstall_entry(bool everyone,
    const std::filesystem::path& program,
    const std::filesystem::path& folder,
    std::string_view version);

/// The sentence for an uninstall entry that could not be written.
inline constexpr std::string_view uninstall_entry_refused =
    "Windows would not take the entry for Settings > Apps, so remove the program later with its --uninstall "
    "command.";

/// A script that ends every copy of the program running from `folder` except the processes in `spared`, then
/// waits 800 ms for the files to be released. Pure.
[[nodiscard]] std::string stop_copies_in_folder_script(const std::filesystem::path& folder,
    const std::vector<std::int64_t>& spared);

/// A script that ends every other copy of the program, wherever it runs from. Pure.
[[nodiscard]] std::string stop_other_copies_script(std::int64_t own_id);

/// A path as the text handed to scripts and the registry (unconvertible bytes replaced). Pure.
[[nodiscard]] std::string install_path_text(const std::filesystem::path& path);

} // namespace core
