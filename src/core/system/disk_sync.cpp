#include "core/system/disk_sync.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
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

/// Starts the writing of the open file `descriptor` to the disk, without a wait, and closes it.
void start_writing_of(int descriptor)
{
#ifdef SYNC_FILE_RANGE_WRITE
    // Only a start: the fsync after it is what waits, and tells whether the writing failed.
    (void)::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    (void)::close(descriptor);
}

/// Starts the writing of the file `file` to the disk, without a wait; false when it cannot be opened.
bool start_writing(const fs::path& file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    start_writing_of(descriptor);
    return true;
}

#ifdef SYNC_FILE_RANGE_WRITE
/// The files `start_writing_soon` was handed, open, whose writing is yet to be started, and whether a thread is
/// starting it.
struct SoonWrites {
    std::mutex lock;
    std::deque<int> descriptors;
    bool starting = false;
};

/// At most this many files wait for their start: past that the disk is slower than they come, and the sync that
/// follows them writes the rest, with no more files held open meanwhile.
constexpr std::size_t most_soon_writes_waiting = 64;

SoonWrites& soon_writes()
{
    // Never destroyed: the thread that starts the writing may still run while the program ends.
    static auto* const writes = new SoonWrites;
    return *writes;
}

/// Starts the writing of each file handed over, in turn, until none waits.
void start_soon_writes()
{
    SoonWrites& writes = soon_writes();
    for (;;) {
        int descriptor = -1;
        {
            const std::lock_guard hold(writes.lock);
            if (writes.descriptors.empty()) {
                writes.starting = false;
                return;
            }
            descriptor = writes.descriptors.front();
            writes.descriptors.pop_front();
        }
        start_writing_of(descriptor);
    }
}
#endif

/// Waits until the disk holds `path`: a placed file's bytes, or a folder's names. Told to the watch as `kind` once
/// done.
bool sync_entry(const fs::path& path, DiskSyncKind kind)
{
    const int descriptor =
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (kind == DiskSyncKind::Folder ? O_DIRECTORY : O_NOFOLLOW));
    if (descriptor < 0)
        return false;
    const bool written = ::fsync(descriptor) == 0;
    if (written)
        tell_sync_watch(kind, path);
    return ::close(descriptor) == 0 && written;
}

/// `each` of every index below `count`, several at once on threads of their own; once one answers false the rest are
/// not begun. False when any answered false.
bool each_at_once(std::size_t count, const std::function<bool(std::size_t)>& each)
{
    constexpr std::size_t most_at_once = 8;
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> failed = false;
    const auto do_next = [count, &each, &next, &failed]() {
        for (std::size_t i = next.fetch_add(1); i < count && !failed.load(); i = next.fetch_add(1)) {
            if (!each(i))
                failed.store(true);
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t k = 1; k < std::min(most_at_once, count); ++k) {
            try {
                helpers.emplace_back(do_next);
            } catch (const std::system_error&) {
                // No thread to spare: this one does the rest.
                break;
            }
        }
        do_next();
    }
    return !failed.load();
}

/// `sync_entry` of each of `paths`, several at once: the disk's cache flush that ends each fsync then serves all
/// those waiting together, where one after another would wait for one flush each. False when any failed.
bool sync_entries(const std::vector<fs::path>& paths, DiskSyncKind kind)
{
    return each_at_once(paths.size(), [&paths, kind](std::size_t i) {
        return sync_entry(paths[i], kind);
    });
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
    // Every file's writing starts before the first wait, so the disk takes them together; the starts too are made
    // several at once, as a start hands the file's pages to the disk one by one.
    const bool started = each_at_once(files.size(), [&files](std::size_t i) {
        return start_writing(files[i]);
    });
    return started && sync_entries(files, DiskSyncKind::Placed) && sync_entries(folders, DiskSyncKind::Folder);
#else
    (void)files;
    (void)folders;
    return true;
#endif
}

void start_writing_soon(const fs::path& file)
{
#if !defined(_WIN32) && defined(SYNC_FILE_RANGE_WRITE)
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return;
    SoonWrites& writes = soon_writes();
    const std::lock_guard hold(writes.lock);
    if (writes.descriptors.size() >= most_soon_writes_waiting) {
        (void)::close(descriptor);
        return;
    }
    writes.descriptors.push_back(descriptor);
    if (writes.starting)
        return;
    try {
        std::thread(start_soon_writes).detach();
        writes.starting = true;
    } catch (const std::system_error&) {
        // No thread to spare: the files wait for the sync after them, unopened.
        for (const int waiting : writes.descriptors)
            (void)::close(waiting);
        writes.descriptors.clear();
    }
#else
    (void)file;
#endif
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
