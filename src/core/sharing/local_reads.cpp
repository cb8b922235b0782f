#include "core/sharing/local_reads.h"

#include <cerrno>
#include <chrono>
#include <cstdio>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core
{

LocalRead try_local_read(const std::filesystem::path& path)
{
#ifndef _WIN32
    // Without O_NONBLOCK a pipe would hold the open until something writes to it.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return local_read_failure(std::error_code(errno, std::generic_category()));
    // A pipe or device would hold a copy that reads it, or never end; a folder is no file.
    struct stat info {
    };
    const bool plain_file = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    ::close(descriptor);
    if (!plain_file)
        return LocalRead::Refused;
#else
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return local_read_failure(std::error_code(errno, std::generic_category()));
    std::fclose(file);
#endif
    return LocalRead::Readable;
}

LocalRead local_read_failure(const std::error_code& error)
{
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return LocalRead::Gone;
    return LocalRead::Refused;
}

std::optional<LocalFileState> local_file_state(const std::filesystem::path& path)
{
#ifndef _WIN32
    struct stat info {
    };
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    return LocalFileState{static_cast<std::uint64_t>(info.st_size),
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
#else
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return LocalFileState{size,
        std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count()};
#endif
}

bool changed_since(const std::optional<LocalFileState>& before, const std::filesystem::path& path)
{
    if (!before)
        return false;
    const std::optional<LocalFileState> now = local_file_state(path);
    return now && *now != *before;
}

} // namespace core
