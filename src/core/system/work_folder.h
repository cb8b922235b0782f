#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace core
{

/// A lock a work folder holds for as long as it is in use (released when its process ends, however it ends), so
/// a later run can tell a folder left behind from one still in use. Nothing on systems without such locks.
/// Move-only.
class WorkFolderLock
{
public:
    WorkFolderLock() = default;
    /// Takes the lock of `folder`; an empty lock when the system refuses. Blocking.
    explicit WorkFolderLock(const std::filesystem::path& folder);
    WorkFolderLock(WorkFolderLock&& other) noexcept;
    WorkFolderLock& operator=(WorkFolderLock&& other) noexcept;
    WorkFolderLock(const WorkFolderLock&) = delete;
    WorkFolderLock& operator=(const WorkFolderLock&) = delete;
    ~WorkFolderLock();

private:
    int m_descriptor = -1;
};

/// A folder of this run's own inside the shared temporary folder: a fresh name nobody could guess or take first,
/// readable by this user only (0700), locked while it lives (`WorkFolderLock`), removed with everything in it when
/// the object goes. Move-only.
class WorkFolder
{
public:
    /// The start of every work folder's name.
    static constexpr const char* name_prefix = "zorvik-";

    /// Makes one named "zorvik-", the process id, "-" and random characters; none when the system refuses.
    /// Blocking; thread-safe.
    [[nodiscard]] static std::optional<WorkFolder> make();

    WorkFolder(WorkFolder&& other) noexcept;
    WorkFolder& operator=(WorkFolder&& other) noexcept;
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    ~WorkFolder();

    [[nodiscard]] const std::filesystem::path& path() const
    {
        return m_path;
    }

private:
    explicit WorkFolder(std::filesystem::path path);

    std::filesystem::path m_path;
    WorkFolderLock m_lock;
};

/// Removes from `parent` the work folders that runs of this program left when they were stopped half-way: only
/// real folders (not links) of this user whose names are `prefix`, a process id and "-" followed by more, whose
/// process is gone and whose lock nobody holds. Never this run's own. The number removed. Blocking.
std::size_t remove_abandoned_work_folders(const std::filesystem::path& parent, const std::string& prefix);

/// `remove_abandoned_work_folders` for the work folders of `WorkFolder` in the temporary folder. Blocking.
std::size_t remove_abandoned_temporary_work_folders();

/// The text of a regular file, without following a link put in its place; at most `limit` bytes. Empty when there
/// is no such file or it cannot be read. Blocking.
[[nodiscard]] std::string read_regular_file_no_follow(const std::filesystem::path& path, std::size_t limit);

} // namespace core
