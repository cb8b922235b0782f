#pragma once

#include "core/common/result.h"
#include "core/system/work_folder.h"

#include <filesystem>
#include <optional>
#include <string>

namespace core
{

/// This program's folder in the user's cache: "$XDG_CACHE_HOME/zorvik-network-manager" when that variable is an
/// absolute path, else below "$HOME/.cache"; none without either. Nothing is made. Reads the environment.
[[nodiscard]] std::optional<std::filesystem::path> user_cache_folder();

/// The folder that keeps files opened from other computers: "$XDG_CACHE_HOME/zorvik-network-manager/open" when
/// that variable is an absolute path, else below "$HOME/.cache", else "zorvik-network-manager-open" in the
/// system's temporary folder. Nothing is made. Reads the environment.
[[nodiscard]] std::filesystem::path open_cache_folder();

/// Makes `folder` and its missing parents mode 0700 and checks that the folder itself is a real folder (not a
/// link) owned by this user and closed to others; false when it is not, so a name planted by another user is never
/// used. Blocking.
[[nodiscard]] bool ensure_private_folder(const std::filesystem::path& folder);

/// A fresh folder for one operation, removed with everything in it when the object goes. Move-only.
class ShareWorkFolder
{
public:
    /// Made inside "work" beside the opened-files cache folder, named "zorvik-nm-", the process id, "-", a
    /// process-wide count, "-" and random characters, mode 0700; "A temporary folder could not be made." when the
    /// system refuses. Blocking; thread-safe.
    [[nodiscard]] static Result<ShareWorkFolder> make();
    /// A work folder for items that are then placed into `destination`, so that placing each is one rename on the
    /// same disk: the folder of `make` when it lies on the same file system as `destination`, else a hidden folder
    /// inside `destination` itself (`make_own_run_part_folder`), mode 0700, which no listing of this program shows,
    /// after removing those that stopped runs left there. Never the system's temporary folder, which may be a small
    /// memory disk. Blocking; thread-safe.
    [[nodiscard]] static Result<ShareWorkFolder> make_for(const std::filesystem::path& destination);

    ShareWorkFolder(ShareWorkFolder&& other) noexcept;
    ShareWorkFolder& operator=(ShareWorkFolder&& other) noexcept;
    ShareWorkFolder(const ShareWorkFolder&) = delete;
    ShareWorkFolder& operator=(const ShareWorkFolder&) = delete;
    ~ShareWorkFolder();

    [[nodiscard]] const std::filesystem::path& path() const
    {
        return m_path;
    }

private:
    explicit ShareWorkFolder(std::filesystem::path path);

    std::filesystem::path m_path;
    WorkFolderLock m_lock;
};

/// Removes the work folders of `ShareWorkFolder` and `WorkFolder` that runs of this program stopped half-way left
/// behind (`remove_abandoned_work_folders`). The number removed. Blocking.
std::size_t remove_abandoned_share_work_folders();

} // namespace core
