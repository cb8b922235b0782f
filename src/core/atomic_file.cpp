#include "core/atomic_file.h"

#include <cerrno>
#include <string>

#ifdef _WIN32
#include <fstream>
#include <process.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core
{

namespace
{

long current_pid()
{
#ifdef _WIN32
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}

std::error_code last_error()
{
    return {errno, std::system_category()};
}

#ifndef _WIN32
std::error_code write_temp_file(const std::filesystem::path& temp, std::string_view bytes, FileAccess access)
{
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
    mode_t mode = 0666;
    if (access == FileAccess::OwnerOnly) {
        // A leftover (or planted) file of this name could carry wider rights or be a link elsewhere: start afresh
        // and create the file ourselves, owner-only from its first byte.
        ::unlink(temp.c_str());
        flags |= O_EXCL;
        mode = 0600;
    } else {
        flags |= O_TRUNC;
    }
    const int fd = ::open(temp.c_str(), flags, mode);
    if (fd < 0)
        return last_error();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            const auto error = last_error();
            ::close(fd);
            return error;
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (::close(fd) != 0)
        return last_error();
    return {};
}
#else
std::error_code write_temp_file(const std::filesystem::path& temp, std::string_view bytes, FileAccess)
{
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out)
        return last_error();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        return std::make_error_code(std::errc::io_error);
    return {};
}
#endif

} // namespace

std::filesystem::path atomic_temp_path(const std::filesystem::path& target)
{
    auto text = target.native();
    const auto suffix = "." + std::to_string(current_pid()) + ".tmp";
    text.append(suffix.begin(), suffix.end());
    return std::filesystem::path(text);
}

std::error_code write_file_atomically(const std::filesystem::path& target, std::string_view bytes, FileAccess access)
{
    std::error_code error;
    if (const auto folder = target.parent_path(); !folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error)
            return error;
    }
    const auto temp = atomic_temp_path(target);
    if (error = write_temp_file(temp, bytes, access); error)
        return error;
    std::filesystem::rename(temp, target, error);
    return error;
}

} // namespace core
