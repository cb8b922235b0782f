#include "core/sharing/other_computers/remote_file_ops_choice.h"

#include "core/sharing/name_checks.h"
#include "core/sharing/other_computers/file_system_share_ops.h"
#include "core/sharing/other_computers/windows_sign_in.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"

#include <algorithm>
#include <iterator>

namespace core
{

namespace fs = std::filesystem;

std::unique_ptr<RemoteFileOps> make_remote_file_ops(const JobControl& control)
{
#ifdef _WIN32
    return std::make_unique<FileSystemShareOps>(
        [](const std::string& address, const std::string& share) {
            return fs::path(unc_path(address, share, {}));
        },
        control,
        connect_share);
#else
    return std::make_unique<SmbclientFileOps>(control);
#endif
}

Result<std::vector<FolderItem>>
list_folder_once(const RemoteFolder& folder, const JobControl& control, std::vector<FolderItem>* own_names)
{
#ifdef _WIN32
    auto listed = make_remote_file_ops(control)->list_with_own_parts(folder);
#else
    auto listed = list_in_one_smbclient_run(folder, control);
#endif
    if (!listed.ok())
        return listed;
    if (own_names)
        std::copy_if(listed.value->begin(), listed.value->end(), std::back_inserter(*own_names), [](const auto& item) {
            return is_own_temporary_name(item.name);
        });
    return {without_own_temporary_names(std::move(*listed.value)), {}};
}

} // namespace core
