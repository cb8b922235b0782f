#include "core/sharing/transfers/move_record.h"

#include "core/system/folder_entries.h"

#include <string_view>
#include <system_error>
#include <unordered_map>
#include <variant>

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
    if (error) {
        return failed<std::vector<FolderItem>>("A folder could not be read.",
            error == std::errc::no_such_file_or_directory ? Failure::vanished : Failure::other);
    }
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
        return failed<std::vector<FolderItem>>("A folder could not be read.");
    return {std::move(items), {}};
}

/// Records what is below `item` of `folder`, shown as `shown` in the words. Done, a failure of the item alone
/// (`source_failed`, or `local_source_refused` for a folder of this computer), or one that stops the whole record.
CopyStep record_entry(const TransferContext& transfer,
    RemoteFileOps& remote,
    const CopyPlace& folder,
    RecordedItem& item,
    const std::string& shown)
{
    if (!item.is_folder)
        return step_done();
    // A tree of thousands of folders takes as many listings: a cancel is seen before each, a pause holds there.
    if (transfer.wait_while_paused() || transfer.cancelled())
        return cancelled_result<Done>();
    const CopyPlace inside = place_inside(folder, item.name);
    auto entries = read_place_entries(remote, inside);
    // A folder of this computer that the user may not read refuses its item by name, as the copy does.
    if (!entries.ok() && std::holds_alternative<fs::path>(inside) && !entries.vanished())
        return local_source_refused(shown, LocalRead::Refused);
    if (!entries.ok())
        return source_failed(shown, failed_like<Done>(entries));
    const ListingClock clock = listing_clock_now(*entries.value);
    for (const FolderItem& entry : *entries.value) {
        RecordedItem child{entry.name,
            entry.is_folder,
            entry.size,
            entry.modified,
            {},
            settled_from(clock, clock.answered, entry.modified)};
        if (CopyStep failure = record_entry(transfer, remote, inside, child, shown_inside(shown, child.name));
            !failure.ok())
            return failure;
        item.inside.push_back(std::move(child));
    }
    return step_done();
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

std::optional<FileStamp> local_listed_stamp(const fs::path& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error)
        return std::nullopt;
    return FolderItem{{}, size, false, local_modified_text(path)}.stamp();
}

Result<std::vector<FolderItem>> read_place_entries(RemoteFileOps& remote, const CopyPlace& place)
{
    if (const auto* folder = std::get_if<RemoteFolder>(&place))
        return remote.list(*folder);
    return local_entries(std::get<fs::path>(place));
}

Result<MoveSources> record_move_sources(const TransferContext& transfer,
    RemoteFileOps& remote,
    const CopyPlace& source,
    const std::vector<CopyItem>& items)
{
    if (transfer.wait_while_paused() || transfer.cancelled())
        return cancelled_result<MoveSources>();
    // Another computer's listing tells of its clock by the folder's own times too.
    std::vector<std::string> folder_times;
    Result<std::vector<FolderItem>> entries{std::nullopt, {}};
    if (const auto* folder = std::get_if<RemoteFolder>(&source)) {
        auto listing = remote.list_with_folder_times(*folder);
        entries = listing.ok() ? Result<std::vector<FolderItem>>{std::move(listing.value->items), {}}
                               : failed_like<std::vector<FolderItem>>(listing);
        if (listing.ok())
            folder_times = std::move(listing.value->folder_times);
    } else {
        entries = read_place_entries(remote, source);
    }
    if (!entries.ok())
        return transfer.cancelled() ? cancelled_result<MoveSources>() : failed_like<MoveSources>(entries);
    const ListingClock clock = listing_clock_now(*entries.value, folder_times);
    // By name, as thousands of picked items are looked up one by one; where two share a name, the first counts.
    std::unordered_map<std::string_view, const FolderItem*> by_name;
    by_name.reserve(entries.value->size());
    for (const FolderItem& entry : *entries.value)
        by_name.emplace(entry.name, &entry);
    MoveSources recorded;
    for (const CopyItem& item : items) {
        const auto found = by_name.find(item.name);
        if (found == by_name.end())
            continue;
        const FolderItem& listed = *found->second;
        RecordedItem entry{listed.name,
            listed.is_folder,
            listed.size,
            listed.modified,
            {},
            settled_from(clock, clock.answered, listed.modified)};
        const CopyStep step = record_entry(transfer, remote, source, entry, entry.name);
        // A failure after a cancel is the cancel.
        if (!step.ok() && transfer.cancelled())
            return cancelled_result<MoveSources>();
        if (refuses_item_only(step)) {
            recorded.refused.push_back(refused_item(entry.name, step));
            continue;
        }
        if (!step.ok())
            return failed_like<MoveSources>(step);
        recorded.items.push_back(std::move(entry));
    }
    return {std::move(recorded), {}};
}

} // namespace core
