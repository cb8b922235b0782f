#include "core/system/disk_sync.h"

#include <atomic>
#include <mutex>
#include <set>
#include <utility>

#ifndef _WIN32
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core
{

namespace fs = std::filesystem;

namespace
{

using SyncSeen = std::function<void(DiskSyncKind, const fs::path&)>;

/// The watch of `DiskSyncWatch`, if one lives. Reached under its lock, as a watch may end while a worker syncs.
struct SyncWatchSlot {
    std::mutex lock;
    SyncSeen seen;
    std::atomic<bool> set = false;
};

SyncWatchSlot& sync_watch_slot()
{
    static SyncWatchSlot slot;
    return slot;
}

#ifndef _WIN32
void tell_sync_watch(DiskSyncKind kind, const fs::path& path)
{
    SyncWatchSlot& slot = sync_watch_slot();
    if (!slot.set.load(std::memory_order_acquire))
        return;
    const std::lock_guard hold(slot.lock);
    if (slot.seen)
        slot.seen(kind, path);
}

/// Whether an entry holds `name`; a look-up that fails for any other reason than "not found" counts as one, so the
/// file is written to the disk rather than risked.
bool name_is_taken(const fs::path& name)
{
    struct stat info {
    };
    return ::lstat(name.c_str(), &info) == 0 || errno != ENOENT;
}

/// Writes the bytes of `file` to the disk before it takes the name `target`.
bool sync_file_before(const fs::path& file, const fs::path& target)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    const bool written = ::fsync(descriptor) == 0;
    // Told once the disk holds the bytes, so a watch sees the syncs that were done, not those that were meant.
    if (written)
        tell_sync_watch(DiskSyncKind::File, target);
    return ::close(descriptor) == 0 && written;
}
#endif

} // namespace

std::error_code rename_whole_file(const fs::path& temporary, const fs::path& target)
{
    std::error_code error;
#ifndef _WIN32
    bool taken = false;
#ifdef RENAME_NOREPLACE
    // One step for a new name, with no look at the folder first.
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return error;
    const int refused = errno;
    if (refused == EEXIST)
        taken = true;
    else if (refused == EINVAL || refused == ENOSYS) // a file system that cannot keep a name free this way
        taken = name_is_taken(target);
    else
        return {refused, std::generic_category()};
#else
    taken = name_is_taken(target);
#endif
    if (taken && !sync_file_before(temporary, target))
        return std::make_error_code(std::errc::io_error);
#endif
    fs::rename(temporary, target, error);
    return error;
}

bool sync_file_systems(const std::vector<fs::path>& folders)
{
#ifndef _WIN32
    std::set<dev_t> synced;
    for (const fs::path& folder : folders) {
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        struct stat info {
        };
        bool written = ::fstat(descriptor, &info) == 0;
        if (written && synced.insert(info.st_dev).second) {
            written = ::syncfs(descriptor) == 0;
            if (written)
                tell_sync_watch(DiskSyncKind::FileSystem, folder);
        }
        if (::close(descriptor) != 0 || !written)
            return false;
    }
#else
    (void)folders;
#endif
    return true;
}

DiskSyncWatch::DiskSyncWatch(std::function<void(DiskSyncKind, const fs::path&)> seen)
{
    SyncWatchSlot& slot = sync_watch_slot();
    const std::lock_guard hold(slot.lock);
    slot.seen = std::move(seen);
    slot.set.store(true, std::memory_order_release);
}

DiskSyncWatch::~DiskSyncWatch()
{
    SyncWatchSlot& slot = sync_watch_slot();
    const std::lock_guard hold(slot.lock);
    slot.set.store(false, std::memory_order_release);
    slot.seen = nullptr;
}

} // namespace core
