#include "core/system/work_folder.h"

#include <string>
#include <system_error>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFile>
#include <QUuid>
#endif

namespace core
{

std::optional<WorkFolder> WorkFolder::make()
{
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error)
        return std::nullopt;
#ifndef _WIN32
    // mkdtemp makes the folder 0700 under a name that did not exist, so nothing planted there can be used.
    std::string name = (temp / "zorvik-XXXXXX").string();
    if (!::mkdtemp(name.data()))
        return std::nullopt;
    return WorkFolder(std::filesystem::path(name));
#else
    // The user's own temporary folder already carries a user-only ACL; a fresh random name is enough here.
    const auto folder = temp / ("zorvik-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
    if (!std::filesystem::create_directory(folder, error) || error)
        return std::nullopt;
    return WorkFolder(folder);
#endif
}

WorkFolder::WorkFolder(std::filesystem::path path)
    : m_path(std::move(path))
{
}

WorkFolder::WorkFolder(WorkFolder&& other) noexcept
    : m_path(std::move(other.m_path))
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
