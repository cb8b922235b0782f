#pragma once

#include "core/store/config_save.h"
#include "core/store/settings_file.h"
#include "lib/state/window_settings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lib
{

/// Saves the shared network configuration to the network file `config_path` through the re-read and merge,
/// stamping this computer (`link_name`) for the network `network_key`; only the in-memory stamp without a network
/// file. Silent. UI thread.
void save_network_config(core::SharedConfig& shared,
    const std::optional<std::filesystem::path>& config_path,
    const std::string& link_name,
    std::string_view network_key);

/// The settings record of the live look texts and switches, with `probe` and `external_ip` as given and
/// look_version 2. Writes nothing.
[[nodiscard]] core::Settings current_settings(const WindowSettings& look, bool probe, bool external_ip);

} // namespace lib
