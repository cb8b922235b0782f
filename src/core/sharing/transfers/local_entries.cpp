#include "core/sharing/transfers/local_entries.h"

#ifndef _WIN32
#include <cerrno>
#include <sys/stat.h>
#endif

namespace core
{

namespace fs = std::filesystem;

LocalEntry look_at_local_entry(const fs::path& path)
{
#ifdef _WIN32
    // One name looked at by itself, by the listing's own rule.
    std::error_code unused;
    return listed_local_entry(fs::directory_entry(path, unused));
#else
    LocalEntry entry;
    struct stat info {
    };
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            entry.type = fs::file_type::not_found;
        else
            entry.error = std::error_code(errno, std::generic_category());
        return entry;
    }
    return local_entry_of_look(info);
#endif
}

#ifndef _WIN32
LocalEntry local_entry_of_look(const struct stat& info)
{
    LocalEntry entry;
    if (S_ISREG(info.st_mode)) {
        entry.type = fs::file_type::regular;
        entry.size = static_cast<std::uint64_t>(info.st_size);
    } else if (S_ISDIR(info.st_mode)) {
        entry.type = fs::file_type::directory;
    } else if (S_ISLNK(info.st_mode)) {
        entry.type = fs::file_type::symlink;
    } else {
        // A pipe, device or socket: no file a copy can read.
        entry.type = fs::file_type::unknown;
    }
    return entry;
}
#endif

LocalEntry local_entry_of(const LocalEntries& entries, const fs::path& folder, const std::string& name)
{
    if (const auto found = entries.find(name); found != entries.end())
        return found->second;
    return look_at_local_entry(folder / name);
}

LocalEntry listed_local_entry(const fs::directory_entry& listed)
{
    LocalEntry entry;
    const fs::file_status status = listed.symlink_status(entry.error);
    if (status.type() == fs::file_type::not_found) {
        entry.type = fs::file_type::not_found;
        entry.error.clear();
        return entry;
    }
    if (entry.error)
        return entry;
    entry.type = status.type();
    if (entry.type == fs::file_type::regular) {
        std::error_code size_error;
        const std::uintmax_t size = listed.file_size(size_error);
        entry.size = size_error ? 0 : static_cast<std::uint64_t>(size);
    }
    return entry;
}

std::uint64_t folder_bytes(const fs::path& folder)
{
    std::error_code error;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    if (error)
        return 0;
    std::uint64_t total = 0;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        // The listing's own kind, so only a file is looked at, once, for its size.
        const LocalEntry entry = listed_local_entry(*it);
        if (entry.type == fs::file_type::directory)
            total += folder_bytes(it->path());
        else if (entry.type == fs::file_type::regular)
            total += entry.size;
    }
    return total;
}

} // namespace core
