#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lib
{

/// What the start decided once: where the files live and which mode runs.
struct StartFacts {
    std::optional<std::filesystem::path> config_path;
    std::optional<std::filesystem::path> data_folder;
    std::string speed_url;
    bool real_network = true;
    bool link_enabled = true;
};

} // namespace lib
