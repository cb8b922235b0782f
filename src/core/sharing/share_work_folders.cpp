#include "core/sharing/share_work_folders.h"

#include "core/sharing/own_temporary_names.h"

#include <QCoreApplication>
#include <QUuid>

#include <atomic>
#include <cstdlib>
#include <system_error>

#ifndef _WIN32
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core
{

namespace fs = std::filesystem;

namespace
{

constexpr const char* work_folder_failed = "A temporary folder could not be made.";

std::atomic<unsigned long long> next_work_folder{0};

fs::path environment_path(const char* name)
{
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
}

fs::path temp_folder()
{
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    return error ? fs::path("/tmp") : temp;
}

constexpr const char* share_work_prefix = "zorvik-nm-";

} // namespace

std::optional<fs::path> user_cache_folder()
{
    const fs::path cache = environment_path("XDG_CACHE_HOME");
    if (!cache.empty() && cache.is_absolute())
        return cache / "zorvik-network-manager";
    const fs::path home = environment_path("HOME");
    if (!home.empty())
        return home / ".cache" / "zorvik-network-manager";
    return std::nullopt;
}

fs::path open_cache_folder()
{
    if (const auto cache = user_cache_folder())
        return *cache / "open";
    return temp_folder() / "zorvik-network-manager-open";
}

bool ensure_private_folder(const fs::path& folder)
{
    std::error_code error;
#ifndef _WIN32
    if (folder.has_parent_path() && folder.parent_path() != folder && !fs::exists(folder.parent_path(), error)) {
        if (!ensure_private_folder(folder.parent_path()))
            return false;
    }
    ::mkdir(folder.c_str(), 0700);
    struct stat info {
    };
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0)
        return ::chmod(folder.c_str(), 0700) == 0;
    return true;
#else
    fs::create_directories(folder, error);
    return fs::is_directory(folder, error) && !fs::is_symlink(folder, error);
#endif
}

namespace
{

fs::path work_parent()
{
    const fs::path cache = open_cache_folder();
    return cache.has_parent_path() ? cache.parent_path() / "work" : temp_folder() / "work";
}

} // namespace

std::size_t remove_abandoned_share_work_folders()
{
    return remove_abandoned_work_folders(work_parent(), share_work_prefix)
        + remove_abandoned_work_folders(temp_folder(), share_work_prefix) + remove_abandoned_temporary_work_folders();
}

Result<ShareWorkFolder> ShareWorkFolder::make()
{
    const fs::path parent = work_parent();
    const std::string stem = std::string(share_work_prefix) + std::to_string(QCoreApplication::applicationPid()) + "-"
        + std::to_string(next_work_folder.fetch_add(1)) + "-";
    // The parent may lie in the shared temporary folder; a planted one is refused and the folder goes there
    // directly, under a name only mkdtemp could have made.
    const fs::path base = ensure_private_folder(parent) ? parent : temp_folder();
#ifndef _WIN32
    std::string name = (base / (stem + "XXXXXX")).string();
    if (!::mkdtemp(name.data()))
        return {std::nullopt, work_folder_failed};
    return {ShareWorkFolder(fs::path(name)), {}};
#else
    const fs::path folder = base / (stem + QUuid::createUuid().toString(QUuid::Id128).left(8).toStdString());
    std::error_code error;
    if (!fs::create_directory(folder, error) || error)
        return {std::nullopt, work_folder_failed};
    return {ShareWorkFolder(folder), {}};
#endif
}

Result<ShareWorkFolder> ShareWorkFolder::make_for(const fs::path& destination)
{
#ifndef _WIN32
    struct stat target {
    };
    struct stat work {
    };
    const fs::path parent = work_parent();
    if (::stat(destination.c_str(), &target) != 0)
        return {std::nullopt, work_folder_failed};
    if (ensure_private_folder(parent) && ::stat(parent.c_str(), &work) == 0 && work.st_dev == target.st_dev)
        return make();
    // A folder of this run inside `destination`, which listings hide. The ones runs stopped half-way (kill -9, a
    // power cut) left here go first: no start-up sweep knows this place.
    remove_abandoned_work_folders(destination, own_run_part_prefix());
    const std::optional<fs::path> inside = make_own_run_part_folder(destination);
    if (!inside)
        return {std::nullopt, work_folder_failed};
    return {ShareWorkFolder(*inside), {}};
#else
    (void)destination;
    return make();
#endif
}

ShareWorkFolder::ShareWorkFolder(fs::path path)
    : m_path(std::move(path))
    , m_lock(m_path)
{
}

ShareWorkFolder::ShareWorkFolder(ShareWorkFolder&& other) noexcept
    : m_path(std::move(other.m_path))
    , m_lock(std::move(other.m_lock))
{
    other.m_path.clear();
}

ShareWorkFolder& ShareWorkFolder::operator=(ShareWorkFolder&& other) noexcept
{
    if (this != &other) {
        std::error_code ignored;
        if (!m_path.empty())
            fs::remove_all(m_path, ignored);
        m_path = std::move(other.m_path);
        m_lock = std::move(other.m_lock);
        other.m_path.clear();
    }
    return *this;
}

ShareWorkFolder::~ShareWorkFolder()
{
    std::error_code ignored;
    if (!m_path.empty())
        fs::remove_all(m_path, ignored);
}

} // namespace core
