#include "core/sharing/local_reads.h"

#include <cerrno>
#include <chrono>
#include <string>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core
{

namespace fs = std::filesystem;

namespace
{

#ifndef _WIN32
FileStamp stamp_of(const struct stat& info)
{
    return FileStamp{static_cast<std::uint64_t>(info.st_size),
        WriteTime{static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
            WritePrecision::Fine},
        FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)}};
}
#else
/// The stamp of the local file `path` (a link not followed); none when it cannot be looked at.
std::optional<FileStamp> stamp_at(const fs::path& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error)
        return std::nullopt;
    const auto written = fs::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return FileStamp{size,
        WriteTime{std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count(),
            WritePrecision::Fine},
        std::nullopt};
}
#endif

} // namespace

LocalRead local_read_failure(const std::error_code& error)
{
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return LocalRead::Gone;
    return LocalRead::Refused;
}

OpenLocalFile OpenLocalFile::open(const fs::path& path)
{
#ifndef _WIN32
    return open_at(AT_FDCWD, path, path);
#else
    return open_at(-1, path, path);
#endif
}

OpenLocalFile OpenLocalFile::open_at(int folder, const fs::path& name, const fs::path& path)
{
    OpenLocalFile file;
    file.m_path = path;
#ifndef _WIN32
    // Without O_NONBLOCK a pipe put there meanwhile would hold the open until something writes to it; the
    // descriptor never reaches a program this one starts.
    const int descriptor = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        file.m_link = errno == ELOOP;
        file.m_read =
            file.m_link ? LocalRead::Refused : local_read_failure(std::error_code(errno, std::generic_category()));
        return file;
    }
    struct stat info {
    };
    const bool looked = ::fstat(descriptor, &info) == 0;
    file.m_read = LocalRead::Refused;
    if (looked && S_ISDIR(info.st_mode)) {
        // Held: a copy copies the folder that was opened, not whatever holds its name by then.
        file.m_folder = descriptor;
        file.m_folder_found = true;
        return file;
    }
    // A pipe or device would hold a copy that reads it, or never end.
    if (!looked || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return file;
    }
    // Reads of a plain file wait for the disk as they always do.
    (void)::fcntl(descriptor, F_SETFL, 0);
    file.m_file = ::fdopen(descriptor, "rb");
    if (!file.m_file) {
        ::close(descriptor);
        return file;
    }
    file.m_state = stamp_of(info);
    file.m_mode = static_cast<unsigned>(info.st_mode & 0777);
    file.m_read = LocalRead::Readable;
#else
    (void)folder;
    (void)name;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file.m_path, error);
    if (error || !fs::exists(status)) {
        file.m_read = error ? local_read_failure(error) : LocalRead::Gone;
        return file;
    }
    file.m_read = LocalRead::Refused;
    file.m_link = fs::is_symlink(status);
    file.m_folder_found = fs::is_directory(status);
    if (!fs::is_regular_file(status))
        return file;
    file.m_file = _wfopen(file.m_path.c_str(), L"rb");
    if (!file.m_file) {
        file.m_read = local_read_failure(std::error_code(errno, std::generic_category()));
        return file;
    }
    if (const std::optional<FileStamp> stamp = stamp_at(file.m_path))
        file.m_state = *stamp;
    file.m_read = LocalRead::Readable;
#endif
    return file;
}

OpenLocalFile::~OpenLocalFile()
{
    if (m_file)
        std::fclose(m_file);
#ifndef _WIN32
    if (m_folder >= 0)
        ::close(m_folder);
#endif
}

OpenLocalFile::OpenLocalFile(OpenLocalFile&& other) noexcept
    : m_file(std::exchange(other.m_file, nullptr))
    , m_folder(std::exchange(other.m_folder, -1))
    , m_folder_found(other.m_folder_found)
    , m_read(other.m_read)
    , m_link(other.m_link)
    , m_mode(other.m_mode)
    , m_state(other.m_state)
    , m_path(std::move(other.m_path))
{
}

OpenLocalFile& OpenLocalFile::operator=(OpenLocalFile&& other) noexcept
{
    if (this != &other) {
        OpenLocalFile gone(std::move(*this));
        m_file = std::exchange(other.m_file, nullptr);
        m_folder = std::exchange(other.m_folder, -1);
        m_folder_found = other.m_folder_found;
        m_read = other.m_read;
        m_link = other.m_link;
        m_mode = other.m_mode;
        m_state = other.m_state;
        m_path = std::move(other.m_path);
    }
    return *this;
}

std::optional<int> OpenLocalFile::take_folder()
{
    if (m_folder < 0)
        return std::nullopt;
    return std::exchange(m_folder, -1);
}

bool OpenLocalFile::changed() const
{
    if (m_read != LocalRead::Readable)
        return false;
#ifndef _WIN32
    struct stat info {
    };
    return ::fstat(::fileno(m_file), &info) == 0 && !may_be_same_content(m_state, stamp_of(info));
#else
    const std::optional<FileStamp> now = stamp_at(m_path);
    return now && !may_be_same_content(m_state, *now);
#endif
}

std::string OpenLocalFile::shared_name() const
{
#ifndef _WIN32
    // Another program of the same user may open this process's descriptors by these names: it then reads the file
    // that was opened and looked at, not whatever lies at its name by then.
    if (m_file)
        return "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(::fileno(m_file));
#endif
    return m_path.string();
}

} // namespace core
