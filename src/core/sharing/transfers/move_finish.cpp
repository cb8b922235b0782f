#include "core/sharing/transfers/move_finish.h"

#include "core/system/disk_sync.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace core
{

namespace fs = std::filesystem;

namespace
{

/// How many files of the other computer one batch of deletes holds: enough that smbclient never waits for this
/// program between two and that two conversations can share a batch, few enough that its answers stay small.
constexpr std::size_t delete_batch_size = 512;

/// A source entry to delete once every copy is confirmed, children before their folder.
struct Deletion {
    CopyPlace folder;
    RecordedItem item;
};

/// A folder's entries by name, so every recorded item of a folder of thousands is looked up at once, not by a walk
/// through all of them. Where two entries share a name, the first counts.
class EntriesByName
{
public:
    explicit EntriesByName(const std::vector<FolderItem>& entries)
    {
        m_entries.reserve(entries.size());
        for (const FolderItem& entry : entries)
            m_entries.emplace(entry.name, &entry);
    }

    [[nodiscard]] const FolderItem* find(const std::string& name) const
    {
        const auto found = m_entries.find(name);
        return found == m_entries.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<std::string_view, const FolderItem*> m_entries;
};

class MoveFinisher
{
public:
    MoveFinisher(RemoteFileOps& remote, MoveLeftovers& leftovers)
        : m_remote(remote)
        , m_leftovers(leftovers)
    {
    }

    /// Confirms one recorded item against its source and its copy as they are now; true when all of it may go.
    /// Without a destination only the source is looked at (the copies were confirmed elsewhere).
    bool confirm(const CopyPlace& source_folder,
        const EntriesByName& source_now,
        const CopyPlace* destination_folder,
        const EntriesByName* destination_now,
        const RecordedItem& recorded,
        const std::string& destination_name)
    {
        const FolderItem* at_source = source_now.find(recorded.name);
        // Gone from the source meanwhile: nothing there to delete.
        if (!at_source)
            return true;
        // A name another computer lists only in its short form came across under that form, so the name it stands
        // for would be lost with its source: the item stays whole, folder and all.
        if (std::holds_alternative<RemoteFolder>(source_folder) && may_be_short_name_form(recorded.name)) {
            m_leftovers.short_names.push_back(recorded.name);
            return false;
        }
        if (at_source->is_folder != recorded.is_folder
            || (!recorded.is_folder && !may_be_same_content(recorded.stamp(), at_source->stamp()))) {
            m_leftovers.added_or_changed.push_back(recorded.name);
            return false;
        }
        const FolderItem* copy = destination_now ? destination_now->find(destination_name) : nullptr;
        if (destination_folder && (!copy || copy->is_folder != recorded.is_folder)) {
            (std::holds_alternative<RemoteFolder>(*destination_folder) ? m_leftovers.renamed_there
                                                                       : m_leftovers.unconfirmed)
                .push_back(recorded.name);
            return false;
        }
        if (!recorded.is_folder) {
            if (copy && copy->size != recorded.size) {
                m_leftovers.unconfirmed.push_back(recorded.name);
                return false;
            }
            // A copy on this computer reaches the disk before its source goes.
            if (const auto* local_folder = destination_folder ? std::get_if<fs::path>(destination_folder) : nullptr)
                m_local_files.push_back(*local_folder / fs::u8path(destination_name));
            m_deletions.push_back({source_folder, recorded});
            return true;
        }
        const CopyPlace source_inside = place_inside(source_folder, recorded.name);
        const auto source_entries = read_place_entries(m_remote, source_inside);
        std::optional<CopyPlace> destination_inside;
        Result<std::vector<FolderItem>> destination_entries{std::vector<FolderItem>{}, {}};
        if (destination_folder) {
            destination_inside = place_inside(*destination_folder, destination_name);
            destination_entries = read_place_entries(m_remote, *destination_inside);
        }
        if (!source_entries.ok() || !destination_entries.ok()) {
            m_leftovers.unconfirmed.push_back(recorded.name);
            return false;
        }
        bool whole = true;
        const EntriesByName source_inside_now(*source_entries.value);
        const EntriesByName destination_inside_now(*destination_entries.value);
        std::unordered_set<std::string_view> recorded_children;
        recorded_children.reserve(recorded.inside.size());
        for (const RecordedItem& child : recorded.inside) {
            recorded_children.insert(child.name);
            whole = confirm(source_inside,
                        source_inside_now,
                        destination_inside ? &*destination_inside : nullptr,
                        destination_inside ? &destination_inside_now : nullptr,
                        child,
                        child.name)
                && whole;
        }
        for (const FolderItem& entry : *source_entries.value) {
            if (!recorded_children.contains(entry.name)) {
                m_leftovers.added_or_changed.push_back(entry.name);
                whole = false;
            }
        }
        // Another disk may be mounted there: the copies in it reach that disk too.
        if (const auto* local_copy = destination_inside ? std::get_if<fs::path>(&*destination_inside) : nullptr)
            m_local_folders.push_back(*local_copy);
        if (whole)
            m_deletions.push_back({source_folder, recorded});
        return whole;
    }

    /// Deletes the confirmed entries: files only while they still match the record, folders only when empty.
    Result<Done> delete_confirmed()
    {
        // Files of the other computer go in batches of one folder's files in a row, so the next delete never
        // waits for the last one's answer; a folder only after the files before it.
        const RemoteFolder* batch_folder = nullptr;
        std::vector<std::string> batch;
        // What the batch's files hold, as recorded: the deletes of large files are shared where they can be.
        std::uint64_t batch_bytes = 0;
        const auto delete_batch = [&]() -> Result<Done> {
            if (batch.empty())
                return {Done{}, {}};
            const auto removed = m_remote.remove_files(*batch_folder, batch, batch_bytes);
            batch.clear();
            batch_bytes = 0;
            for (const Result<Done>& result : removed) {
                if (!result.ok())
                    return result;
            }
            return {Done{}, {}};
        };
        for (const Deletion& deletion : m_deletions) {
            const auto* remote_folder = std::get_if<RemoteFolder>(&deletion.folder);
            const bool joins = remote_folder && !deletion.item.is_folder && batch_folder
                && remote_folder->folders == batch_folder->folders && batch.size() < delete_batch_size;
            if (!joins) {
                if (Result<Done> deleted = delete_batch(); !deleted.ok())
                    return deleted;
            }
            if (remote_folder) {
                if (deletion.item.is_folder) {
                    // Something that arrived since stays, and so does its folder.
                    (void)m_remote.remove_empty_folder(*remote_folder, deletion.item.name);
                    continue;
                }
                batch_folder = remote_folder;
                batch.push_back(deletion.item.name);
                batch_bytes += deletion.item.size;
                continue;
            }
            const fs::path path = std::get<fs::path>(deletion.folder) / fs::u8path(deletion.item.name);
            std::error_code error;
            if (deletion.item.is_folder) {
                // Removes only an empty folder.
                fs::remove(path, error);
                continue;
            }
            const std::optional<FileStamp> now = local_listed_stamp(path);
            if (!now || !may_be_same_content(deletion.item.stamp(), *now)) {
                if (fs::exists(fs::symlink_status(path, error)))
                    m_leftovers.added_or_changed.push_back(deletion.item.name);
                continue;
            }
            fs::remove(path, error);
            if (error)
                return failed<Done>("It could not be deleted. You may not be allowed to change this folder.");
        }
        return delete_batch();
    }

    /// Whether any source is to go.
    [[nodiscard]] bool deletes_anything() const
    {
        return !m_deletions.empty();
    }

    /// The folders of this computer the copies went into, below the destination folder.
    [[nodiscard]] const std::vector<fs::path>& local_folders() const
    {
        return m_local_folders;
    }

    /// The copies on this computer whose sources are to go.
    [[nodiscard]] const std::vector<fs::path>& local_files() const
    {
        return m_local_files;
    }

private:
    RemoteFileOps& m_remote;
    MoveLeftovers& m_leftovers;
    std::vector<Deletion> m_deletions;
    std::vector<fs::path> m_local_folders;
    std::vector<fs::path> m_local_files;
};

Result<MoveLeftovers> finish(RemoteFileOps& remote,
    const CopyPlace& source,
    const std::vector<MovedItem>& items,
    const std::optional<CopyPlace>& destination)
{
    MoveLeftovers leftovers;
    if (items.empty())
        return {std::move(leftovers), {}};
    const auto source_now = read_place_entries(remote, source);
    if (!source_now.ok())
        return failed_like<MoveLeftovers>(source_now);
    Result<std::vector<FolderItem>> destination_now{std::vector<FolderItem>{}, {}};
    if (destination)
        destination_now = read_place_entries(remote, *destination);
    if (!destination_now.ok())
        return failed_like<MoveLeftovers>(destination_now);
    MoveFinisher finisher(remote, leftovers);
    const EntriesByName source_entries(*source_now.value);
    const EntriesByName destination_entries(*destination_now.value);
    for (const MovedItem& item : items)
        (void)finisher.confirm(source,
            source_entries,
            destination ? &*destination : nullptr,
            destination ? &destination_entries : nullptr,
            item.recorded,
            item.destination_name);
    // Every copy on this computer is on the disk before the first source goes, so a power cut cannot take both:
    // the copies whose sources go and the folders that took their names, after all of them arrived, and nothing
    // else their file system has still to write.
    const auto* folder = destination ? std::get_if<fs::path>(&*destination) : nullptr;
    if (folder && finisher.deletes_anything()) {
        std::vector<fs::path> folders{*folder};
        folders.insert(folders.end(), finisher.local_folders().begin(), finisher.local_folders().end());
        if (!sync_placed_copies(finisher.local_files(), folders))
            return failed<MoveLeftovers>("The copies could not be written to the disk, so the originals stay.");
    }
    if (Result<Done> deleted = finisher.delete_confirmed(); !deleted.ok())
        return failed_like<MoveLeftovers>(deleted);
    // In the order of their names, whatever order the folders were read in.
    for (auto* names :
        {&leftovers.added_or_changed, &leftovers.renamed_there, &leftovers.unconfirmed, &leftovers.short_names})
        std::sort(names->begin(), names->end());
    return {std::move(leftovers), {}};
}

/// A character a short 8.3 name may hold: ASCII, no lower-case letter, no space, nothing Windows keeps out of names.
bool short_name_character(char c)
{
    const auto code = static_cast<unsigned char>(c);
    if (code <= 0x20 || code >= 0x7f || (c >= 'a' && c <= 'z'))
        return false;
    return std::string_view("\"*+,./:;<=>?[\\]|").find(c) == std::string_view::npos;
}

} // namespace

bool may_be_short_name_form(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8
        || (dot != std::string_view::npos && (extension.empty() || extension.size() > 3)))
        return false;
    if (!std::all_of(base.begin(), base.end(), short_name_character)
        || !std::all_of(extension.begin(), extension.end(), short_name_character))
        return false;
    // The tail after the "~" tells one short name from another: "PROGRA~1", "TZHRWN~X".
    const std::size_t tilde = base.rfind('~');
    if (tilde == std::string_view::npos || tilde == 0 || tilde + 1 == base.size())
        return false;
    return std::all_of(base.begin() + static_cast<std::ptrdiff_t>(tilde) + 1, base.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

Result<MoveLeftovers> finish_move(RemoteFileOps& remote,
    const CopyPlace& source,
    const std::vector<MovedItem>& items,
    const CopyPlace& destination)
{
    return finish(remote, source, items, destination);
}

Result<MoveLeftovers>
delete_recorded_sources(RemoteFileOps& remote, const CopyPlace& source, const std::vector<RecordedItem>& recorded)
{
    std::vector<MovedItem> items;
    for (const RecordedItem& item : recorded)
        items.push_back({item, item.name});
    return finish(remote, source, items, std::nullopt);
}

} // namespace core
