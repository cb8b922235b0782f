#pragma once

#include "core/sharing/remote_file_ops.h"

namespace core
{

/// The sentence of a copy that found this computer's disk full.
inline constexpr const char* this_computer_full_text = "This computer has no room left.";

/// Other computers' shared folders through the smbclient program (one command per operation). Every name is
/// checked with `is_smbclient_safe_name` before it reaches a command; passwords travel in smbclient's environment.
class SmbclientFileOps final : public RemoteFileOps
{
public:
    [[nodiscard]] Result<std::vector<FolderItem>> list(const RemoteFolder& folder) override;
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

    /// Copies a folder with everything in it to `local_target` in one smbclient run; on failure or a stop nothing
    /// is left at `local_target`.
    [[nodiscard]] Result<Done> fetch_folder(const RemoteFolder& folder,
        const std::string& name,
        const std::filesystem::path& local_target,
        const TransferProgress& progress);
};

} // namespace core
