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
    /// Everything written to one file system, before a move deletes its sources.
    FileSystem,
};

/// Gives the whole file `temporary` the name `target`, in its folder. A name nothing holds is taken at once, with no
/// wait for the disk: a power cut can lose only the new file, never anything that was there. When an entry holds the
/// name already, the file's bytes reach the disk first (a `DiskSyncKind::File` sync), so after a power cut the name
/// holds the old file or the new one, never an empty one. The rename's error, if any; `temporary` stays then.
/// Blocking; thread-safe.
[[nodiscard]] std::error_code rename_whole_file(const std::filesystem::path& temporary,
    const std::filesystem::path& target);

/// Writes everything on the file systems that hold `folders` to the disk (one `DiskSyncKind::FileSystem` sync for
/// each file system, however many of the folders are on it); false when a folder cannot be reached or the system
/// reports that the writing failed. Blocking; thread-safe.
[[nodiscard]] bool sync_file_systems(const std::vector<std::filesystem::path>& folders);

/// A seam for tests: while the object lives, `seen` is called with every sync the program asked of the disk and the
/// disk did, once it is done, on the thread that asked it; for a file the path is the name it is about to take, for a
/// file system the folder it was reached through. One watch at a time; `seen` must be safe on any thread.
class DiskSyncWatch
{
public:
    explicit DiskSyncWatch(std::function<void(DiskSyncKind, const std::filesystem::path&)> seen);
    ~DiskSyncWatch();
    DiskSyncWatch(const DiskSyncWatch&) = delete;
    DiskSyncWatch& operator=(const DiskSyncWatch&) = delete;
};

} // namespace core
