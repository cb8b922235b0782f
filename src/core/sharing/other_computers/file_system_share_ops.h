#pragma once

#include "core/sharing/remote_file_ops.h"
#include "core/system/job_control.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core
{

/// "\\address\share\folder..." with no escaping: the names have passed `is_usable_name`. Pure.
[[nodiscard]] std::string
unc_path(const std::string& address, const std::string& share, const std::vector<std::string>& folders);

/// Gives the folder on the file system that a share stands at (address, share).
using ShareRootPath = std::function<std::filesystem::path(const std::string& address, const std::string& share)>;

/// Connects a share with a sign-in before the file system reaches it: none, or the sentence of the failure.
using ShareConnect =
    std::function<std::optional<std::string>(const std::string& address, const std::string& share, const SignIn&)>;

/// Other computers' shared folders reached through the file system by their network path, copied in 1 MiB chunks.
/// The root of each share comes from `root` (the network path where the system reaches shares that way). A copy
/// holds still between two chunks while the job of its control is paused, and ends as cancelled at its stop.
class FileSystemShareOps final : public RemoteFileOps
{
public:
    /// Operations for the job of `control`; with `connect`, a folder that carries a sign-in is connected with it
    /// first.
    FileSystemShareOps(ShareRootPath root, JobControl control, ShareConnect connect = nullptr);

    /// The same root and connection under `control`.
    [[nodiscard]] std::unique_ptr<RemoteFileOps> with_control(const JobControl& control) override;

    [[nodiscard]] Result<std::vector<FolderItem>> list(const RemoteFolder& folder) override;
    [[nodiscard]] Result<std::vector<FolderItem>> list_with_own_parts(const RemoteFolder& folder) override;
    [[nodiscard]] Result<Done> fetch(const RemoteFolder& folder,
        const std::string& name,
        const std::filesystem::path& local_target,
        const TransferProgress& progress) override;
    [[nodiscard]] Result<Done> put(const std::filesystem::path& local_source,
        const RemoteFolder& folder,
        const std::string& name,
        const TransferProgress& progress) override;
    [[nodiscard]] Result<Done> remove(const RemoteFolder& folder, const std::string& name, bool is_folder) override;
    [[nodiscard]] Result<Done> remove_empty_folder(const RemoteFolder& folder, const std::string& name) override;
    [[nodiscard]] Result<Done> make_folder(const RemoteFolder& folder, const std::string& name) override;
    [[nodiscard]] Result<Done>
    rename(const RemoteFolder& folder, const std::string& from, const std::string& to) override;
    [[nodiscard]] std::vector<Result<Done>> rename_all_out_of(const RemoteFolder& folder,
        const std::string& inside,
        const std::vector<std::pair<std::string, std::string>>& renames) override;

private:
    /// The folder's path, or the sentence when a name cannot be used; with `m_connect`, a folder that carries a
    /// sign-in has its share connected first, and that connection's own sentence is the failure.
    [[nodiscard]] Result<std::filesystem::path> resolve_share_location(const RemoteFolder& folder) const;

    ShareRootPath m_root;
    ShareConnect m_connect;
    JobControl m_control;
};

} // namespace core
