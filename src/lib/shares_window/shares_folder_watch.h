#pragma once

#include <filesystem>
#include <memory>
#include <optional>

namespace lib
{

struct SharesWindowSession;

/// The notices of changes in one folder of this computer (names added, removed or renamed, files written), so that a
/// window's timed relisting reads the folder again only once something in it changed. Linux's inotify; on other
/// systems no folder is watched. UI thread.
class FolderWatch
{
public:
    /// A watch of `folder`; none where no notices would come for it: another system, a file system whose changes
    /// can be made where this computer does not see them (other computers' file systems, FUSE, clustered ones) or
    /// that tells none (proc, sys), a folder that is not there, no inotify left for this user.
    [[nodiscard]] static std::unique_ptr<FolderWatch> start(const std::filesystem::path& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    [[nodiscard]] const std::filesystem::path& folder() const
    {
        return m_folder;
    }
    /// Whether the folder may have changed since the last `take_changes`: a notice came, notices were lost, or the
    /// folder watched went (removed, moved, its file system unmounted, its path now naming another folder).
    [[nodiscard]] bool changed();
    /// Whether notices stopped for good: a new watch is needed. As `changed` last found it.
    [[nodiscard]] bool lost() const
    {
        return m_lost;
    }
    /// The folder is listed now: the notices so far count as seen.
    void take_changes();

private:
    FolderWatch(std::filesystem::path folder, int notices, unsigned long long device, unsigned long long node);
    void read_notices();

    std::filesystem::path m_folder;
    int m_notices = -1;
    unsigned long long m_device = 0;
    unsigned long long m_node = 0;
    bool m_changed = false;
    bool m_lost = false;
};

/// The folder of this computer the session shows, when it shows one. Pure.
[[nodiscard]] std::optional<std::filesystem::path> shown_local_folder(const SharesWindowSession& session);

/// The session's place is listed now: a folder of this computer is watched from now on (the watch follows the place
/// shown and is set anew where notices stopped) and the changes told so far are taken; at any other place the watch
/// goes. UI thread.
void watch_shown_folder(SharesWindowSession& session);

/// Whether the auto-refresh may leave the shown place alone: a folder of this computer, watched since it was last
/// listed, where no change was told since. UI thread.
[[nodiscard]] bool shown_folder_unchanged(SharesWindowSession& session);

} // namespace lib
