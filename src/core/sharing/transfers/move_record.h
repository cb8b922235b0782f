#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/download_checks.h"
#include "core/sharing/transfers/paste_names.h"
#include "core/sharing/transfers/transfer_context.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace core
{

/// A file or folder as a move found it at its source before it copied anything: the most the move may delete
/// there afterwards.
struct RecordedItem {
    std::string name;
    bool is_folder = false;
    /// A file's bytes and the time of its last change, as its computer tells them.
    std::uint64_t size = 0;
    std::string modified;
    /// A folder's entries.
    std::vector<RecordedItem> inside;
    /// A file's moment from which its fetch is vouched for by a later listing (`ListedFile::settled`).
    SteadyTime settled = {};

    /// A file's stamp as recorded, set beside another by `may_be_same_content`. Pure.
    [[nodiscard]] FileStamp stamp() const
    {
        return {size, listed_write_time(modified), std::nullopt};
    }
};

/// The place of the folder `name` inside `place`. Pure.
[[nodiscard]] CopyPlace place_inside(const CopyPlace& place, const std::string& name);

/// A folder's entries with their sizes and times of last change, read from this computer's file system or from
/// the other computer. Links of this computer are left out: a copy passes over them, so a move never deletes
/// them. A sentence when the folder cannot be read. Blocking.
[[nodiscard]] Result<std::vector<FolderItem>> read_place_entries(RemoteFileOps& remote, const CopyPlace& place);

/// The time of the last change of a file of this computer as text (`listed_write_time` reads it); empty when it
/// cannot be read. Reads the file system.
[[nodiscard]] std::string local_modified_text(const std::filesystem::path& path);

/// The stamp of a file of this computer as `read_place_entries` lists it; none when it cannot be looked at. Reads the
/// file system.
[[nodiscard]] std::optional<FileStamp> local_listed_stamp(const std::filesystem::path& path);

/// What a move found at its source before it copied anything.
struct MoveSources {
    /// The picked items found, each with everything below it.
    std::vector<RecordedItem> items;
    /// Picked items refused on their own because something below them could not be read or went meanwhile
    /// (`source_failed`): the move leaves them where they are.
    std::vector<RefusedItem> refused;
};

/// Records each of `items` at `source` with everything below it, one folder listing after another: a cancel of
/// `transfer` stops it before the next listing, a pause holds it there. Items no longer there are left out (their
/// copy fails). The sentence of a failure that concerns more than one item (the source folder cannot be read, a
/// lost connection), or "Cancelled.". Blocking.
[[nodiscard]] Result<MoveSources> record_move_sources(const TransferContext& transfer,
    RemoteFileOps& remote,
    const CopyPlace& source,
    const std::vector<CopyItem>& items);

} // namespace core
