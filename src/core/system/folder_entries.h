#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace core
{

/// One entry of a listed folder.
struct FolderEntry {
    std::string name; // invalid Unicode replaced
    std::uint64_t size = 0; // 0 for a folder
    bool is_folder = false; // never for a link, even to a folder
};

/// An entry from the listing's own data, without opening the file. Blocking only as far as the listing is.
[[nodiscard]] FolderEntry read_folder_entry(const std::filesystem::directory_entry& entry);

/// The last component of a path as text; none for a root or a path ending in "..". Pure.
[[nodiscard]] std::optional<std::string> path_file_name_text(const std::filesystem::path& path);

/// True when none of the alternative names is found: "/..." names by their path, others in PATH and then in the
/// extra folders. Reads the file system.
[[nodiscard]] bool program_missing(const std::vector<std::string>& names,
    const std::vector<std::filesystem::path>& extra_folders);

} // namespace core
