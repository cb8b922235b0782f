#include "core/sharing/local_reads.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core
{

namespace
{

#ifndef _WIN32
LocalFileState state_of(const struct stat& info)
{
    return LocalFileState{static_cast<std::uint64_t>(info.st_size),
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}
#endif

} // namespace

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
    return state_of(info);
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

OpenLocalFile OpenLocalFile::open(const std::filesystem::path& path)
{
    OpenLocalFile file;
    file.m_path = path;
#ifndef _WIN32
    // Without O_NONBLOCK a pipe put there meanwhile would hold the open until something writes to it; the
    // descriptor never reaches a program this one starts.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        file.m_link = errno == ELOOP;
        file.m_read =
            file.m_link ? LocalRead::Refused : local_read_failure(std::error_code(errno, std::generic_category()));
        return file;
    }
    struct stat info {
    };
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        file.m_read = LocalRead::Refused;
        return file;
    }
    // Reads of a plain file wait for the disk as they always do.
    (void)::fcntl(descriptor, F_SETFL, 0);
    file.m_descriptor = descriptor;
    file.m_state = state_of(info);
    file.m_read = LocalRead::Readable;
#else
    file.m_read = try_local_read(path);
    if (const std::optional<LocalFileState> state = local_file_state(path); state && file.m_read == LocalRead::Readable)
        file.m_state = *state;
#endif
    return file;
}

OpenLocalFile::~OpenLocalFile()
{
#ifndef _WIN32
    if (m_descriptor >= 0)
        ::close(m_descriptor);
#endif
}

OpenLocalFile::OpenLocalFile(OpenLocalFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
    , m_read(other.m_read)
    , m_link(other.m_link)
    , m_state(other.m_state)
    , m_path(std::move(other.m_path))
{
}

OpenLocalFile& OpenLocalFile::operator=(OpenLocalFile&& other) noexcept
{
    if (this != &other) {
        OpenLocalFile gone(std::move(*this));
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_read = other.m_read;
        m_link = other.m_link;
        m_state = other.m_state;
        m_path = std::move(other.m_path);
    }
    return *this;
}

bool OpenLocalFile::changed() const
{
    if (m_read != LocalRead::Readable)
        return false;
#ifndef _WIN32
    struct stat info {
    };
    return ::fstat(m_descriptor, &info) == 0 && state_of(info) != m_state;
#else
    return changed_since(m_state, m_path);
#endif
}

std::string OpenLocalFile::shared_name() const
{
#ifndef _WIN32
    // Another program of the same user may open this process's descriptors by these names: it then reads the file
    // that was opened and looked at, not whatever lies at its name by then.
    if (m_descriptor >= 0)
        return "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(m_descriptor);
#endif
    return m_path.string();
}

bool changed_since(const std::optional<LocalFileState>& before, const std::filesystem::path& path)
{
    if (!before)
        return false;
    const std::optional<LocalFileState> now = local_file_state(path);
    return now && *now != *before;
}

} // namespace core
