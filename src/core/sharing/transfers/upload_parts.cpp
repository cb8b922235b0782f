#include "core/sharing/transfers/upload_parts.h"

#include <QCoreApplication>

#include <string_view>
#include <unordered_map>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#endif

namespace core
{

namespace
{

constexpr const char* incomplete_upload_text = "The file did not come across whole.";

bool process_gone(long process_id)
{
#ifndef _WIN32
    return ::kill(static_cast<pid_t>(process_id), 0) != 0 && errno == ESRCH;
#else
    (void)process_id;
    return false;
#endif
}

} // namespace

void remove_stale_upload_parts(RemoteFileOps& remote, const RemoteFolder& folder, const std::vector<CopyItem>& entries)
{
    const long own = static_cast<long>(QCoreApplication::applicationPid());
    for (const CopyItem& entry : entries) {
        const auto process_id = own_upload_part_process(entry.name);
        if (!process_id || *process_id == own || !process_gone(*process_id))
            continue;
        (void)remote.remove(folder, entry.name, entry.is_folder);
    }
}

Result<std::vector<CopyItem>>
list_sweeping_stale_parts(RemoteFileOps& remote, const RemoteFolder& folder, KeptParts& kept)
{
    // The plain listing leaves the parts out, so the sweep reads them from one that shows them.
    auto listed = remote.list_with_own_parts(folder);
    if (!listed.ok())
        return failed_like<std::vector<CopyItem>>(listed);
    std::vector<CopyItem> entries;
    entries.reserve(listed.value->size());
    for (const FolderItem& entry : *listed.value)
        entries.push_back({entry.name, entry.is_folder});
    remove_stale_upload_parts(remote, folder, entries);
    (void)remove_kept_parts(remote, folder, kept, &entries);
    std::erase_if(entries, [](const CopyItem& entry) {
        return is_own_temporary_name(entry.name);
    });
    return {std::move(entries), {}};
}

ShortFiles remove_short_files(RemoteFileOps& remote, const RemoteFolder& folder, const std::vector<SentFile>& files)
{
    if (files.empty())
        return {};
    const auto listed = remote.list(folder);
    if (!listed.ok())
        return {failed_like<Done>(listed), true};
    std::unordered_map<std::string_view, std::uint64_t> there;
    for (const FolderItem& item : *listed.value) {
        if (!item.is_folder)
            there.emplace(item.name, item.size);
    }
    ShortFiles found;
    for (const SentFile& file : files) {
        const auto size = there.find(file.name);
        if (size == there.end() || size->second == file.size)
            continue;
        if (found.failure.ok())
            found.failure = failed<Done>(incomplete_upload_text);
        if (!remote.remove(folder, file.name, false).ok())
            found.left = true;
    }
    return found;
}

} // namespace core
