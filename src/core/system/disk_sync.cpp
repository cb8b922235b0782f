#include "core/system/disk_sync.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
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

bool sync_placed_copies(const std::vector<fs::path>& files, const std::vector<fs::path>& folders)
{
#ifndef _WIN32
    // In groups of files held open at once, well below any limit of open files: each group's writing is started
    // for all of it, then waited for file by file, so the first wait's journal commit mostly holds the rest too.
    constexpr std::size_t group_size = 256;
    std::vector<int> open_files;
    open_files.reserve(std::min(group_size, files.size()));
    const auto close_all = [&open_files]() {
        bool closed = true;
        for (const int descriptor : open_files)
            closed = ::close(descriptor) == 0 && closed;
        open_files.clear();
        return closed;
    };
    for (std::size_t first = 0; first < files.size(); first += group_size) {
        const std::size_t end = std::min(files.size(), first + group_size);
        for (std::size_t i = first; i < end; ++i) {
            const int descriptor = ::open(files[i].c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            if (descriptor < 0) {
                (void)close_all();
                return false;
            }
            open_files.push_back(descriptor);
#ifdef SYNC_FILE_RANGE_WRITE
            // Only a start: the fsync below is what waits, and tells whether the writing failed.
            (void)::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
        }
        for (std::size_t i = first; i < end; ++i) {
            if (::fsync(open_files[i - first]) != 0) {
                (void)close_all();
                return false;
            }
            tell_sync_watch(DiskSyncKind::Placed, files[i]);
        }
        if (!close_all())
            return false;
    }
    for (const fs::path& folder : folders) {
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        const bool written = ::fsync(descriptor) == 0;
        if (written)
            tell_sync_watch(DiskSyncKind::Folder, folder);
        if (::close(descriptor) != 0 || !written)
            return false;
    }
#else
    (void)files;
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
