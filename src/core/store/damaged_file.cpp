#include "core/store/damaged_file.h"

#include <cerrno>
#include <string>

#ifndef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace core
{

namespace
{

constexpr int max_aside_names = 1000;

std::filesystem::path aside_name(const std::filesystem::path& path, int n)
{
    auto text = path.native();
    const std::string suffix = n == 1 ? ".bad" : ".bad." + std::to_string(n);
    text.append(suffix.begin(), suffix.end());
    return std::filesystem::path(text);
}

} // namespace

std::optional<std::filesystem::path> move_damaged_aside(const std::filesystem::path& path)
{
    for (int n = 1; n <= max_aside_names; ++n) {
        const std::filesystem::path aside = aside_name(path, n);
#ifndef _WIN32
        // A hard link fails when the name is taken, so an older copy is never replaced, even by a racing one.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno == EEXIST)
            continue;
        if (errno == ENOENT)
            return std::nullopt;
        // No hard links here: a rename that refuses to replace keeps the same promise.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return std::nullopt;
#endif
        // The file system cannot refuse to replace: take a name that is free now.
        std::error_code error;
        if (std::filesystem::exists(aside, error) || error)
            continue;
        std::filesystem::rename(path, aside, error);
        if (!error)
            return aside;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace core
