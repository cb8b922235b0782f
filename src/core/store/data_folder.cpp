#include "core/store/data_folder.h"

#include <cerrno>
#include <cstdlib>

#ifndef _WIN32
#include <sys/stat.h>
#endif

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

std::error_code make_private_data_folder(const std::filesystem::path& folder)
{
    std::error_code error;
#ifdef _WIN32
    std::filesystem::create_directories(folder, error);
    return error;
#else
    // The parents are ordinary folders of the user's (such as ~/.config) and keep the usual mode.
    if (const auto parent = folder.parent_path(); !parent.empty()) {
        std::filesystem::create_directories(parent, error);
        if (error)
            return error;
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {errno, std::generic_category()};
    struct stat info {
    };
    if (::stat(folder.c_str(), &info) != 0)
        return {errno, std::generic_category()};
    if (!S_ISDIR(info.st_mode))
        return std::make_error_code(std::errc::not_a_directory);
    if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return {errno, std::generic_category()};
    return {};
#endif
}

} // namespace core
