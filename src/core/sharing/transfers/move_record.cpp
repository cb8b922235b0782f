#include "core/sharing/transfers/move_record.h"

#include "core/system/folder_entries.h"

#include <algorithm>
#include <system_error>

namespace core
{

namespace fs = std::filesystem;

namespace
{

Result<std::vector<FolderItem>> local_entries(const fs::path& folder)
{
    std::vector<FolderItem> items;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error)
        return {std::nullopt, "A folder could not be read."};
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const auto name = path_file_name_text(it->path());
        std::error_code kind_error;
        const fs::file_status status = it->symlink_status(kind_error);
        if (!name || kind_error || fs::is_symlink(status))
            continue;
        FolderItem item{*name, 0, fs::is_directory(status)};
        if (!item.is_folder) {
            std::error_code size_error;
            const auto size = it->file_size(size_error);
            item.size = size_error ? 0 : size;
            item.modified = local_modified_text(it->path());
        }
        items.push_back(std::move(item));
    }
    if (error)
        return {std::nullopt, "A folder could not be read."};
    return {std::move(items), {}};
}

std::optional<std::string> record_entry(RemoteFileOps& remote, const CopyPlace& folder, RecordedItem& item)
{
    if (!item.is_folder)
        return std::nullopt;
    const CopyPlace inside = place_inside(folder, item.name);
    auto entries = read_place_entries(remote, inside);
    if (!entries.ok())
        return entries.error;
    for (const FolderItem& entry : *entries.value) {
        RecordedItem child{entry.name, entry.is_folder, entry.size, entry.modified, {}};
        if (auto failure = record_entry(remote, inside, child))
            return failure;
        item.inside.push_back(std::move(child));
    }
    return std::nullopt;
}

} // namespace

CopyPlace place_inside(const CopyPlace& place, const std::string& name)
{
    if (const auto* path = std::get_if<fs::path>(&place))
        return *path / fs::u8path(name);
    RemoteFolder folder = std::get<RemoteFolder>(place);
    folder.folders.push_back(name);
    return folder;
}

std::string local_modified_text(const fs::path& path)
{
    std::error_code error;
    const auto written = fs::last_write_time(path, error);
    return error ? std::string() : std::to_string(written.time_since_epoch().count());
}

Result<std::vector<FolderItem>> read_place_entries(RemoteFileOps& remote, const CopyPlace& place)
{
    if (const auto* folder = std::get_if<RemoteFolder>(&place))
        return remote.list(*folder);
    return local_entries(std::get<fs::path>(place));
}

Result<std::vector<RecordedItem>>
record_move_sources(RemoteFileOps& remote, const CopyPlace& source, const std::vector<CopyItem>& items)
{
    auto entries = read_place_entries(remote, source);
    if (!entries.ok())
        return {std::nullopt, entries.error};
    std::vector<RecordedItem> recorded;
    for (const CopyItem& item : items) {
        const auto found = std::find_if(entries.value->begin(), entries.value->end(), [&item](const FolderItem& e) {
            return e.name == item.name;
        });
        if (found == entries.value->end())
            continue;
        RecordedItem entry{found->name, found->is_folder, found->size, found->modified, {}};
        if (auto failure = record_entry(remote, source, entry))
            return {std::nullopt, std::move(*failure)};
        recorded.push_back(std::move(entry));
    }
    return {std::move(recorded), {}};
}

} // namespace core
