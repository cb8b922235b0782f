#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lib
{

/// What the command line asked of a normal start; filled by the entry and moved into the application start.
struct StartOptions {
    std::string speed_url;
    std::optional<std::filesystem::path> config_path;
    std::optional<std::filesystem::path> data_folder;
    bool real_network = true;
    bool link_enabled = true;
};

} // namespace lib
