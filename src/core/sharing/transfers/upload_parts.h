#pragma once

#include "core/common/result.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/kept_parts.h"
#include "core/sharing/transfers/paste_names.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core
{

/// Removes from `folder` the upload parts, files and new folders with all in them, that runs of this program on
/// this computer left when they were stopped half-way (killed, or the computer switched off): those whose process
/// is gone. Parts of a run still going, and of other computers, stay. `entries` is the folder's listing. Blocking.
void remove_stale_upload_parts(RemoteFileOps& remote, const RemoteFolder& folder, const std::vector<CopyItem>& entries);

/// The entries of `folder` other than this program's temporary names, once the parts that stopped runs left there
/// (`remove_stale_upload_parts`) and the parts of this run that `kept` holds there (`remove_kept_parts`) were
/// removed: one listing serves all. Parts of this run that a transfer may still write stay. The sentence when the
/// folder cannot be listed. Blocking.
[[nodiscard]] Result<std::vector<CopyItem>>
list_sweeping_stale_parts(RemoteFileOps& remote, const RemoteFolder& folder, KeptParts& kept = KeptParts::shared());

/// A file sent under its own name into a new folder still on its way up (under its temporary name), and its size
/// here.
struct SentFile {
    std::string name;
    std::uint64_t size = 0;
};

/// What `remove_short_files` found.
struct ShortFiles {
    /// The failure for the first file that did not arrive whole, or for a folder that could not be listed.
    CopyStep failure = step_done();
    /// A file that is not known to be whole is still in the folder: it could not be removed, or not be seen.
    bool left = false;
};

/// Checks `files`, sent into `folder` (a new folder still under its temporary name), by their sizes there, with one
/// listing: a file whose size is not its size here is removed, so that the folder takes its name with whole files
/// only. A file not there was never sent or was removed already. Blocking.
[[nodiscard]] ShortFiles
remove_short_files(RemoteFileOps& remote, const RemoteFolder& folder, const std::vector<SentFile>& files);

} // namespace core
