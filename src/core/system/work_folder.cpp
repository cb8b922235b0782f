#include "core/system/work_folder.h"

#include <cctype>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QCoreApplication>
#include <QFile>
#include <QUuid>
#endif

namespace core
{

namespace fs = std::filesystem;

namespace
{

#ifndef _WIN32
/// The folder itself (never a link), opened for its lock.
int open_folder(const fs::path& folder)
{
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

/// The process id a work folder's name carries after `prefix`: digits followed by "-" and more.
std::optional<long> name_process_id(const std::string& name, const std::string& prefix)
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    std::size_t end = prefix.size();
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end])) && end - prefix.size() < 10)
        ++end;
    if (end == prefix.size() || end + 1 >= name.size() || name[end] != '-')
        return std::nullopt;
    return std::stol(name.substr(prefix.size(), end - prefix.size()));
}

/// Certainly no process has this id any more (a process of another user still counts as one).
bool owner_gone(long id)
{
    return id > 0 && ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}
#endif

} // namespace

WorkFolderLock::WorkFolderLock(const fs::path& folder)
{
#ifndef _WIN32
    m_descriptor = open_folder(folder);
    if (m_descriptor >= 0 && ::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
#else
    (void)folder;
#endif
}

WorkFolderLock::WorkFolderLock(WorkFolderLock&& other) noexcept
    : m_descriptor(other.m_descriptor)
{
    other.m_descriptor = -1;
}

WorkFolderLock& WorkFolderLock::operator=(WorkFolderLock&& other) noexcept
{
    if (this != &other) {
#ifndef _WIN32
        if (m_descriptor >= 0)
            ::close(m_descriptor);
#endif
        m_descriptor = other.m_descriptor;
        other.m_descriptor = -1;
    }
    return *this;
}

WorkFolderLock::~WorkFolderLock()
{
#ifndef _WIN32
    if (m_descriptor >= 0)
        ::close(m_descriptor);
#endif
}

std::optional<WorkFolder> WorkFolder::make()
{
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error)
        return std::nullopt;
#ifndef _WIN32
    // mkdtemp makes the folder 0700 under a name that did not exist, so nothing planted there can be used. The
    // process id in the name and the lock let a later run remove it should this run be stopped half-way.
    std::string name = (temp / (std::string(name_prefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(name.data()))
        return std::nullopt;
    return WorkFolder(std::filesystem::path(name));
#else
    // The user's own temporary folder already carries a user-only ACL; a fresh random name is enough here.
    const auto folder = temp
        / (std::string(name_prefix) + std::to_string(QCoreApplication::applicationPid()) + "-"
            + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
    if (!std::filesystem::create_directory(folder, error) || error)
        return std::nullopt;
    return WorkFolder(folder);
#endif
}

std::size_t remove_abandoned_work_folders(const fs::path& parent, const std::string& prefix)
{
    std::size_t removed = 0;
#ifndef _WIN32
    std::error_code error;
    fs::directory_iterator it(parent, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        const auto owner = name_process_id(name, prefix);
        if (!owner || *owner == static_cast<long>(::getpid()) || !owner_gone(*owner))
            continue;
        const int descriptor = open_folder(it->path());
        if (descriptor < 0)
            continue;
        struct stat info {
        };
        // Only this user's own folders, and only while no process holds them.
        const bool ours = ::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
        if (ours && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ignored;
            if (fs::remove_all(it->path(), ignored) > 0 && !ignored)
                ++removed;
        }
        ::close(descriptor);
    }
#else
    (void)parent;
    (void)prefix;
#endif
    return removed;
}

std::size_t remove_abandoned_temporary_work_folders()
{
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    if (error)
        return 0;
    return remove_abandoned_work_folders(temp, WorkFolder::name_prefix);
}

WorkFolder::WorkFolder(std::filesystem::path path)
    : m_path(std::move(path))
    , m_lock(m_path)
{
}

WorkFolder::WorkFolder(WorkFolder&& other) noexcept
    : m_path(std::move(other.m_path))
    , m_lock(std::move(other.m_lock))
{
    other.m_path.clear();
}

WorkFolder& WorkFolder::operator=(WorkFolder&& other) noexcept
{
    if (this != &other) {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
        m_path = std::move(other.m_path);
        m_lock = std::move(other.m_lock);
        other.m_path.clear();
    }
    return *this;
}

WorkFolder::~WorkFolder()
{
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

std::string read_regular_file_no_follow(const std::filesystem::path& path, std::size_t limit)
{
    std::string text;
#ifndef _WIN32
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return text;
    struct stat info {
    };
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        char buffer[4096];
        while (text.size() < limit) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        if (text.size() > limit)
            text.resize(limit);
    }
    ::close(fd);
#else
    QFile file(QString::fromStdWString(path.wstring()));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.read(static_cast<qint64>(limit));
        text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
#endif
    return text;
}

} // namespace core
