#include "core/sharing/transfers/download_checks.h"

#include <string_view>
#include <unordered_map>

namespace core
{

ListedFiles listed_files_of(const std::vector<FolderItem>& items)
{
    ListedFiles files;
    for (const FolderItem& item : items) {
        if (!item.is_folder)
            files.emplace(item.name, ListedFile{item.size, item.modified});
    }
    return files;
}

Result<std::vector<bool>> changed_on_their_way(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<std::pair<std::string, ListedFile>>& came)
{
    // One listing for the whole folder, however many files came: a look at each would cost a request each.
    const Result<std::vector<FolderItem>> now = remote.list(folder);
    if (!now.ok())
        return failed_like<std::vector<bool>>(now);
    std::unordered_map<std::string_view, const FolderItem*> shown;
    shown.reserve(now.value->size());
    for (const FolderItem& item : *now.value)
        shown.emplace(item.name, &item);
    std::vector<bool> changed;
    changed.reserve(came.size());
    for (const auto& [name, before] : came) {
        const auto found = shown.find(name);
        // Written to, grown or cut, or another item under its name; a time put back still leaves the size moved.
        changed.push_back(found != shown.end()
            && (found->second->is_folder || found->second->size != before.size
                || found->second->modified != before.modified));
    }
    return {std::move(changed), {}};
}

} // namespace core
