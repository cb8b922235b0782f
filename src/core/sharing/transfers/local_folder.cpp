#include "core/sharing/transfers/local_folder.h"

#include "core/sharing/local_reads.h"

#include <cerrno>
#include <string_view>
#include <utility>

#ifndef _WIN32
#include <dirent.h>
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
DIR* listing_of(void* listing)
{
    return static_cast<DIR*>(listing);
}

fs::file_type listed_type(unsigned char type)
{
    switch (type) {
    case DT_REG:
        return fs::file_type::regular;
    case DT_DIR:
        return fs::file_type::directory;
    case DT_LNK:
        return fs::file_type::symlink;
    case DT_FIFO:
        return fs::file_type::fifo;
    case DT_SOCK:
        return fs::file_type::socket;
    case DT_CHR:
        return fs::file_type::character;
    case DT_BLK:
        return fs::file_type::block;
    default:
        return fs::file_type::none;
    }
}
#endif

} // namespace

LocalFolder LocalFolder::open(const LocalFolder* inside, const fs::path& name)
{
    LocalFolder folder;
#ifndef _WIN32
    const int at = inside ? inside->descriptor() : AT_FDCWD;
    // O_NOFOLLOW: a link put at the folder's name is found as one, never walked into.
    const int descriptor = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ELOOP)
            folder.m_found = LocalFolderFound::Link;
        else if (error == ENOTDIR) {
            // A link to a folder refuses O_DIRECTORY before O_NOFOLLOW: one look tells it from what is no folder.
            struct stat info {
            };
            if (::fstatat(at, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
                folder.m_found = LocalFolderFound::Gone;
            else
                folder.m_found = S_ISLNK(info.st_mode) ? LocalFolderFound::Link : LocalFolderFound::NotAFolder;
        } else
            folder.m_found = local_read_failure(std::error_code(error, std::generic_category())) == LocalRead::Gone
                ? LocalFolderFound::Gone
                : LocalFolderFound::Refused;
        return folder;
    }
    return adopt(descriptor);
#else
    folder.m_path = inside ? inside->m_path / name : name;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder.m_path, error);
    if (error || !fs::exists(status))
        folder.m_found = error && local_read_failure(error) == LocalRead::Refused ? LocalFolderFound::Refused
                                                                                  : LocalFolderFound::Gone;
    else if (fs::is_symlink(status))
        folder.m_found = LocalFolderFound::Link;
    else if (!fs::is_directory(status))
        folder.m_found = LocalFolderFound::NotAFolder;
    else if (folder.m_entries = fs::directory_iterator(folder.m_path, error); error)
        folder.m_found =
            local_read_failure(error) == LocalRead::Gone ? LocalFolderFound::Gone : LocalFolderFound::Refused;
    else
        folder.m_found = LocalFolderFound::Folder;
    return folder;
#endif
}

LocalFolder LocalFolder::adopt(int descriptor)
{
    LocalFolder folder;
#ifndef _WIN32
    DIR* listing = ::fdopendir(descriptor);
    if (!listing) {
        ::close(descriptor);
        folder.m_found = LocalFolderFound::Refused;
        return folder;
    }
    folder.m_listing = listing;
    folder.m_found = LocalFolderFound::Folder;
#else
    (void)descriptor;
    folder.m_found = LocalFolderFound::Refused;
#endif
    return folder;
}

LocalFolder::~LocalFolder()
{
#ifndef _WIN32
    if (m_listing)
        ::closedir(listing_of(m_listing));
#endif
}

LocalFolder::LocalFolder(LocalFolder&& other) noexcept
    : m_found(other.m_found)
    , m_listing(std::exchange(other.m_listing, nullptr))
    , m_path(std::move(other.m_path))
    , m_entries(std::move(other.m_entries))
{
}

LocalFolder& LocalFolder::operator=(LocalFolder&& other) noexcept
{
    if (this != &other) {
        LocalFolder gone(std::move(*this));
        m_found = other.m_found;
        m_listing = std::exchange(other.m_listing, nullptr);
        m_path = std::move(other.m_path);
        m_entries = std::move(other.m_entries);
    }
    return *this;
}

std::optional<LocalFolderEntry> LocalFolder::next(std::error_code& error)
{
    error.clear();
#ifndef _WIN32
    if (!m_listing)
        return std::nullopt;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing_of(m_listing));
        if (!entry) {
            if (errno != 0)
                error = std::error_code(errno, std::generic_category());
            return std::nullopt;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        LocalFolderEntry listed{std::string(name), listed_type(entry->d_type)};
        // A file system whose listing tells no kinds: one look, a link not followed.
        if (listed.type == fs::file_type::none) {
            const LocalEntry looked = look_at(listed.name);
            listed.type = looked.error ? fs::file_type::none : looked.type;
        }
        return listed;
    }
#else
    if (m_entries == fs::directory_iterator())
        return std::nullopt;
    const fs::directory_entry& listed = *m_entries;
    LocalFolderEntry entry{listed.path().filename().string(), listed_local_entry(listed).type};
    m_entries.increment(error);
    if (error)
        m_entries = fs::directory_iterator();
    return entry;
#endif
}

LocalEntry LocalFolder::look_at(const std::string& name) const
{
#ifndef _WIN32
    LocalEntry entry;
    struct stat info {
    };
    if (::fstatat(descriptor(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            entry.type = fs::file_type::not_found;
        else
            entry.error = std::error_code(errno, std::generic_category());
        return entry;
    }
    return local_entry_of_look(info);
#else
    return look_at_local_entry(m_path / name);
#endif
}

fs::path LocalFolder::entry_path(const std::string& name) const
{
#ifndef _WIN32
    // The descriptor's entry leads to the open folder itself, not to whatever holds its path by now.
    return fs::path("/proc/self/fd") / std::to_string(descriptor()) / name;
#else
    return m_path / name;
#endif
}

int LocalFolder::descriptor() const
{
#ifndef _WIN32
    return m_listing ? ::dirfd(listing_of(m_listing)) : -1;
#else
    return -1;
#endif
}

OpenLocalFile LocalItem::open_file() const
{
#ifndef _WIN32
    return OpenLocalFile::open_at(inside ? inside->descriptor() : AT_FDCWD, name, path());
#else
    return OpenLocalFile::open(path());
#endif
}

LocalFolder LocalItem::folder_found(OpenLocalFile& opened) const
{
    if (const std::optional<int> descriptor = opened.take_folder())
        return LocalFolder::adopt(*descriptor);
    return LocalFolder::open(inside, name);
}

} // namespace core
