#include "core/store/data_folder.h"

#include <cstdlib>

namespace core
{

namespace
{

constexpr const char* folder_name = "Zorvik Network Manager";

std::optional<std::filesystem::path> non_empty_env_path(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::filesystem::path(value);
}

} // namespace

std::optional<std::filesystem::path> data_folder()
{
    if (auto appdata = non_empty_env_path("APPDATA"))
        return *appdata / folder_name;
#ifndef _WIN32
    // XDG base-directory rule: a relative XDG_CONFIG_HOME is invalid and must be ignored.
    if (auto config_home = non_empty_env_path("XDG_CONFIG_HOME"); config_home && config_home->is_absolute())
        return *config_home / folder_name;
    if (auto home = non_empty_env_path("HOME"))
        return *home / ".config" / folder_name;
#endif
    return std::nullopt;
}

std::optional<std::filesystem::path> default_config_path()
{
    if (auto folder = data_folder())
        return *folder / "network.json";
    return std::nullopt;
}

} // namespace core
