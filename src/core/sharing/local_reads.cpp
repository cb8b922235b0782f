#include "core/sharing/local_reads.h"

#include <cerrno>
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

} // namespace core
