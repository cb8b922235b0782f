#pragma once

#include <filesystem>
#include <optional>

namespace core
{

/// Where the program keeps its files: "Zorvik Network Manager" inside APPDATA, or where APPDATA is unset (the
/// Linux desktop) inside $XDG_CONFIG_HOME, else ~/.config. None when no base folder can be named.
/// Computed afresh from the environment on each call; never creates the folder. Thread-safe.
[[nodiscard]] std::optional<std::filesystem::path> data_folder();

/// The file "network.json" inside data_folder(), or none without a data folder.
[[nodiscard]] std::optional<std::filesystem::path> default_config_path();

} // namespace core
