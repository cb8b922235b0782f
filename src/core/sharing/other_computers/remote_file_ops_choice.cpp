#include "core/sharing/other_computers/remote_file_ops_choice.h"

#include "core/sharing/name_checks.h"
#include "core/sharing/other_computers/file_system_share_ops.h"
#include "core/sharing/other_computers/windows_sign_in.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"

namespace core
{

namespace fs = std::filesystem;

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

Result<std::vector<FolderItem>> list_folder_once(const RemoteFolder& folder, const std::stop_token& stop)
{
#ifdef _WIN32
    (void)stop;
    return make_remote_file_ops()->list(folder);
#else
    auto listed = list_in_one_smbclient_run(folder, stop);
    if (!listed.ok())
        return listed;
    return {without_own_temporary_names(std::move(*listed.value)), {}};
#endif
}

} // namespace core
