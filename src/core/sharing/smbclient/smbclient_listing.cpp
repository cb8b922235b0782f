#include "core/sharing/smbclient/smbclient_listing.h"

#include "core/sharing/share_work_folders.h"
#include "core/sharing/smbclient/smbclient_answers.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/sharing/smbclient/smbclient_run.h"

#include <algorithm>
#include <utility>

namespace core
{

Result<std::vector<FolderItem>>
list_in_one_smbclient_run(const RemoteFolder& folder, const JobControl& control, std::chrono::milliseconds answer_limit)
{
    Result<ShareWorkFolder> work = ShareWorkFolder::make();
    if (!work.ok())
        return failed_like<std::vector<FolderItem>>(work);
    Result<std::string> run = run_smbclient(folder, work.value->path(), "ls", control, {}, answer_limit);
    if (!run.ok())
        return failed_like<std::vector<FolderItem>>(run);
    return {read_smbclient_listing(*run.value), {}};
}

Result<FolderListing> list_through(SmbclientCommandRunner& runner)
{
    Result<std::string> run = runner.run({"ls", ""});
    if (!run.ok())
        return failed_like<FolderListing>(run);
    FolderListing listing;
    listing.items = read_smbclient_listing(*run.value, &listing.folder_times);
    return {std::move(listing), {}};
}

Result<std::vector<FolderItem>> list_starting_with(SmbclientCommandRunner& runner, const std::string& start)
{
    const Result<std::string> run = runner.run({"ls " + smbclient_quoted(start + "*"), ""});
    if (run.ok())
        return {read_smbclient_listing(*run.value), {}};
    if (run.vanished())
        return {std::vector<FolderItem>{}, {}};
    return failed_like<std::vector<FolderItem>>(run);
}

std::string common_start(const std::vector<std::string>& names)
{
    if (names.empty())
        return {};
    std::size_t length = names.front().size();
    for (const std::string& name : names) {
        length = std::min(length, name.size());
        const auto differ =
            std::mismatch(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length), names.front().begin());
        length = static_cast<std::size_t>(differ.first - name.begin());
    }
    // Never half a UTF-8 character: its continuing bytes are 10xxxxxx.
    while (length > 0 && length < names.front().size()
        && (static_cast<unsigned char>(names.front()[length]) & 0xC0) == 0x80)
        --length;
    return names.front().substr(0, length);
}

} // namespace core
