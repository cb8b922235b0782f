#include "core/store/atomic_file.h"

#include <cerrno>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fstream>
#include <process.h>
#else
#include <csignal>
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

std::error_code last_file_error()
{
    return {errno, std::system_category()};
}

// The temporary file being written; the first failure is kept and later pieces are dropped.
class TempFile
{
public:
    TempFile(const std::filesystem::path& temp, FileAccess access)
    {
#ifdef _WIN32
        (void)access;
        m_out.open(temp, std::ios::binary | std::ios::trunc);
        if (!m_out)
            m_error = last_file_error();
#else
        int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
        mode_t mode = 0666;
        if (access == FileAccess::OwnerOnly) {
            // A leftover (or planted) file of this name could carry wider rights or be a link elsewhere: start
            // afresh and create the file ourselves, owner-only from its first byte.
            ::unlink(temp.c_str());
            flags |= O_EXCL;
            mode = 0600;
        } else {
            flags |= O_TRUNC;
        }
        m_fd = ::open(temp.c_str(), flags, mode);
        if (m_fd < 0)
            m_error = last_file_error();
#endif
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile()
    {
        (void)close();
    }

    void write(std::string_view bytes)
    {
        if (m_error)
            return;
#ifdef _WIN32
        m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!m_out)
            m_error = std::make_error_code(std::errc::io_error);
#else
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t wrote = ::write(m_fd, bytes.data() + done, bytes.size() - done);
            if (wrote < 0) {
                if (errno == EINTR)
                    continue;
                m_error = last_file_error();
                return;
            }
            done += static_cast<std::size_t>(wrote);
        }
#endif
    }

    /// Closes the file; the first error of the whole write, if any.
    std::error_code close()
    {
#ifdef _WIN32
        if (m_out.is_open()) {
            m_out.close();
            if (!m_out && !m_error)
                m_error = std::make_error_code(std::errc::io_error);
        }
#else
        if (m_fd >= 0) {
            // On disk before the rename: otherwise a power cut can leave the new name on an empty file.
            // EINVAL: a file that cannot be flushed at all (not a disk file), where there is nothing to wait for.
            if (!m_error && ::fsync(m_fd) != 0 && errno != EINVAL)
                m_error = last_file_error();
            if (::close(m_fd) != 0 && !m_error)
                m_error = last_file_error();
            m_fd = -1;
        }
#endif
        return m_error;
    }

private:
#ifdef _WIN32
    std::ofstream m_out;
#else
    int m_fd = -1;
#endif
    std::error_code m_error;
};

// Makes the rename itself durable. Some file systems refuse to flush a folder; the new content is in place all
// the same, so that is not a failure of the save.
void flush_folder(const std::filesystem::path& folder)
{
#ifndef _WIN32
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
#else
    (void)folder;
#endif
}

std::error_code replace_with(const std::filesystem::path& target,
    FileAccess access,
    const std::function<void(const ContentSink&)>& produce)
{
    std::error_code error;
    if (const auto folder = target.parent_path(); !folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error)
            return error;
    }
    const auto temp = atomic_temp_path(target);
    {
        TempFile file(temp, access);
        produce([&file](std::string_view bytes) {
            file.write(bytes);
        });
        if (error = file.close(); error)
            return error;
    }
    std::filesystem::rename(temp, target, error);
    if (!error)
        flush_folder(target.parent_path());
    return error;
}

} // namespace

std::filesystem::path atomic_temp_path(const std::filesystem::path& target)
{
    auto text = target.native();
    std::string suffix = std::to_string(current_pid());
    suffix.insert(suffix.begin(), '.');
    suffix.append(".tmp");
    text.append(suffix.begin(), suffix.end());
    return std::filesystem::path(text);
}

std::error_code write_file_atomically(const std::filesystem::path& target, std::string_view bytes, FileAccess access)
{
    return replace_with(target, access, [bytes](const ContentSink& sink) {
        sink(bytes);
    });
}

std::error_code write_file_atomically_streamed(const std::filesystem::path& target,
    const std::function<void(const ContentSink&)>& produce,
    FileAccess access)
{
    return replace_with(target, access, produce);
}

std::size_t remove_stale_save_temporaries(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::size_t removed = 0;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        constexpr std::string_view ending = ".tmp";
        if (!name.ends_with(ending))
            continue;
        const std::string stem = name.substr(0, name.size() - ending.size());
        const auto dot = stem.rfind('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == stem.size())
            continue;
        const std::string digits = stem.substr(dot + 1);
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const long process_id = std::stol(digits);
        std::error_code kind_error;
        if (process_id <= 0 || process_id == current_pid() || !it->is_regular_file(kind_error)
            || it->is_symlink(kind_error))
            continue;
#ifndef _WIN32
        // A process of that id still running may be saving: its file stays.
        if (::kill(static_cast<pid_t>(process_id), 0) == 0 || errno != ESRCH)
            continue;
#endif
        std::error_code remove_error;
        if (fs::remove(it->path(), remove_error))
            ++removed;
    }
    return removed;
}

} // namespace core
