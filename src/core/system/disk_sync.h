#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

namespace core
{

/// What the program waits for the disk to hold before it goes on.
enum class DiskSyncKind : std::uint8_t {
    /// One file's bytes, before the file takes the name of the one it replaces.
    File,
    /// One copy a move placed, its bytes and what the system needs to find them, before the move deletes its source.
    Placed,
    /// The names one folder holds, before a move deletes the sources of the copies that took them.
    Folder,
};

/// Gives the whole file `temporary` the name `target`, in its folder. A name nothing holds is taken at once, with no
/// wait for the disk: a power cut can lose only the new file, never anything that was there. When an entry holds the
/// name already, the file's bytes reach the disk first (a `DiskSyncKind::File` sync), so after a power cut the name
/// holds the old file or the new one, never an empty one. The rename's error, if any; `temporary` stays then.
/// Blocking; thread-safe.
[[nodiscard]] std::error_code rename_whole_file(const std::filesystem::path& temporary,
    const std::filesystem::path& target);

/// Writes the copies a move placed, `files`, and then the folders that took their names, `folders`, to the disk:
/// only these, not everything else their file system holds unwritten (the move's own work files, other programs'
/// writing). Every file's writing is started before the first is waited for, so the disk takes them together, and
/// several are started and then waited for at once, on threads of its own, so they share the disk's flushes. A
/// `DiskSyncKind::Placed` sync for each file, then a `DiskSyncKind::Folder` sync for each folder; false when one cannot
/// be reached or the system reports that its writing failed. Blocking; thread-safe.
[[nodiscard]] bool sync_placed_copies(const std::vector<std::filesystem::path>& files,
    const std::vector<std::filesystem::path>& folders);

/// Starts the writing of the whole file `file` to the disk and returns at once, the start itself made on a thread of
/// this module's own: for a file that a later `sync_placed_copies` waits for, so the disk works on it while the caller
/// goes on (the next file of a move comes meanwhile) and that wait finds it mostly written. Only a start: nothing
/// waits for it or tells whether it failed, so it never stands in for a sync, and a file that cannot be opened is
/// passed over. The file is opened here, so a rename after the call does not lose it. Thread-safe.
void start_writing_soon(const std::filesystem::path& file);

/// A seam for tests: while the object lives, `seen` is called with every sync the program asked of the disk and the
/// disk did, once it is done, on the thread that asked it or one of those it syncs on; for a file the path is the name
/// it is about to take, for a placed copy its path, for a folder the folder. One watch at a time; `seen` must be safe
/// on any thread.
class DiskSyncWatch
{
public:
    explicit DiskSyncWatch(std::function<void(DiskSyncKind, const std::filesystem::path&)> seen);
    ~DiskSyncWatch();
    DiskSyncWatch(const DiskSyncWatch&) = delete;
    DiskSyncWatch& operator=(const DiskSyncWatch&) = delete;
};

} // namespace core
