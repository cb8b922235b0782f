#include "core/sharing/remote_file_ops_choice.h"

#include "core/sharing/file_system_share_ops.h"
#include "core/sharing/smbclient_file_ops.h"
#include "core/sharing/windows_sign_in.h"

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

} // namespace core
