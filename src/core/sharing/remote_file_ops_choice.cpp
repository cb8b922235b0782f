#include "core/sharing/remote_file_ops_choice.h"

#include "core/sharing/file_system_share_ops.h"
#include "core/sharing/name_checks.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/smbclient_file_ops.h"
#include "core/sharing/windows_sign_in.h"

#include <system_error>

namespace core
{

namespace fs = std::filesystem;

namespace
{

Result<Done> fetch_tree(RemoteFileOps& ops,
    const RemoteFolder& folder,
    const fs::path& local_folder,
    std::uint64_t& done,
    const TransferProgress& progress)
{
    const Result<std::vector<FolderItem>> listed = ops.list(folder);
    if (!listed.ok())
        return failed_like<Done>(listed);
    for (const FolderItem& item : *listed.value) {
        if (!is_usable_name(item.name))
            return {std::nullopt, unusable_name_text};
        const fs::path target = local_folder / fs::u8path(item.name);
        if (item.is_folder) {
            std::error_code error;
            if (!fs::create_directory(target, error) || error)
                return {std::nullopt, "The folder could not be made. You may not be allowed to add to this one."};
            RemoteFolder inside = folder;
            inside.folders.push_back(item.name);
            const Result<Done> copied = fetch_tree(ops, inside, target, done, progress);
            if (!copied.ok())
                return copied;
            continue;
        }
        const std::uint64_t before = done;
        const Result<Done> fetched =
            ops.fetch(folder, item.name, target, progress.passed_on<std::uint64_t>([&](std::uint64_t bytes) {
                return !progress || progress(before + bytes);
            }));
        if (!fetched.ok())
            return fetched;
        done = before + item.size;
    }
    return {Done{}, {}};
}

} // namespace

std::unique_ptr<RemoteFileOps> make_remote_file_ops()
{
#ifdef _WIN32
    return std::make_unique<FileSystemShareOps>(
        [](const std::string& address, const std::string& share) {
            return fs::path(unc_path(address, share, {}));
        },
        connect_share);
#else
    return std::make_unique<SmbclientFileOps>();
#endif
}

Result<Done> fetch_folder(RemoteFileOps& ops,
    const RemoteFolder& folder,
    const std::string& name,
    const fs::path& local_target,
    const TransferProgress& progress)
{
    if (auto* smbclient = dynamic_cast<SmbclientFileOps*>(&ops))
        return smbclient->fetch_folder(folder, name, local_target, progress);
    if (!is_usable_name(name))
        return {std::nullopt, unusable_name_text};
    // Item by item into a fresh folder beside the target, renamed into place only when everything arrived.
    // A new folder of the usual rights, as the folder it becomes.
    const fs::path part = local_target.parent_path() / download_part_name();
    std::error_code error;
    if (!fs::create_directory(part, error) || error)
        return {std::nullopt, "The folder could not be made. You may not be allowed to add to this one."};
    RemoteFolder inside = folder;
    inside.folders.push_back(name);
    std::uint64_t done = 0;
    Result<Done> copied = fetch_tree(ops, inside, part, done, progress);
    if (copied.ok()) {
        fs::rename(part, local_target, error);
        if (error)
            copied = {std::nullopt, "The folder could not be made. You may not be allowed to add to this one."};
    }
    if (!copied.ok())
        fs::remove_all(part, error);
    return copied;
}

} // namespace core
