#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace core
{

/// Where the program keeps its files: "Zorvik Network Manager" inside APPDATA, or where APPDATA is unset (the
/// Linux desktop) inside $XDG_CONFIG_HOME, else ~/.config. None when no base folder can be named.
/// Computed afresh from the environment on each call; never creates the folder. Thread-safe.
[[nodiscard]] std::optional<std::filesystem::path> data_folder();

/// The file "network.json" inside data_folder(), or none without a data folder.
[[nodiscard]] std::optional<std::filesystem::path> default_config_path();

/// Makes the data folder (and its missing parents) so that only its user may enter it: on Linux 0700, and an
/// existing folder that others may enter or read is narrowed to 0700 with its files left where they are. Windows'
/// per-user application data folder is private already. Blocking; gives the error of the step that failed.
[[nodiscard]] std::error_code make_private_data_folder(const std::filesystem::path& folder);

} // namespace core
