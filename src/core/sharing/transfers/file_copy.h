#pragma once

#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/transfer_context.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace core
{

/// Bytes copied between two checks of pause and cancel, and between two progress reports.
inline constexpr std::size_t copy_chunk_bytes = 1024 * 1024;

/// Copies a file, or a folder with everything below it (merging into an existing folder), reporting each chunk
/// to the transfer and honouring its pause and cancel. A new file is written unnamed in its folder (where the file
/// system makes such files) and takes its name only once whole, a link that can replace nothing; a file that
/// replaces another, or any file on a file system without unnamed files, is written under a temporary name beside
/// its target and renamed over it only once complete and on the disk (`rename_whole_file`). So a stop or failure
/// never leaves a partial file, and a replaced file stays until its successor is whole. New files and folders take
/// their source's mode less the umask, as copy tools give them. A folder is opened once and walked by what it holds,
/// each entry opened inside the open folder (`LocalFolder`), so a link put in a folder's place meanwhile never leads
/// outside it. Links a look finds are passed over. The step: done; "Cancelled." for a cancel; a file or folder below
/// `source` that this computer does not let the user read, or that went meanwhile, refuses the item
/// (`local_source_refused`, naming it inside `shown`: "\"LDocs/b.txt\" could not be read.") and the folders this copy
/// made for it are removed again; any other failure (no room, a folder that cannot be added to) as it is, the files
/// copied whole till then staying. Blocking.
[[nodiscard]] CopyStep copy_path_recursive(const TransferContext& transfer,
    const std::filesystem::path& source,
    const std::filesystem::path& destination,
    const std::string& shown);

/// `copy_path_recursive` of an item whose kind a look made before told (`look_at_local_entry`, or a folder's
/// listing): a plain file is opened at once, without another look at its name, as every sending opens one
/// (`OpenLocalFile`), and the open file itself must be a plain file: a folder there now is copied as one; a link put
/// there meanwhile is passed over, as a sending passes it over, never followed. `none` looks first. Blocking.
[[nodiscard]] CopyStep copy_local_entry(const TransferContext& transfer,
    const std::filesystem::path& source,
    std::filesystem::file_type type,
    const std::filesystem::path& destination,
    const std::string& shown);

/// Moves `source`, a whole copy this program fetched and a move takes, to `destination` on the same file system by
/// renames alone, leaving what `copy_local_entry` would leave there: a file takes a name nothing holds at once, and one
/// a file holds only once the disk holds its bytes (`rename_whole_file`); a folder takes a name nothing holds whole,
/// and merges into a folder there entry by entry, each moved so, its emptied folder going after. Whatever a rename
/// cannot place (another file system, a file where a folder is, a file system that cannot keep a name free) is
/// copied instead (`copy_local_entry`), from where it stands. Counts the bytes it moved as done. Blocking.
[[nodiscard]] CopyStep move_fetched_entry(const TransferContext& transfer,
    const std::filesystem::path& source,
    std::filesystem::file_type type,
    const std::filesystem::path& destination,
    const std::string& shown);

/// A seam for tests: while the object lives, every copy writes its file under a temporary name, as on a file system
/// that makes no unnamed files (a memory stick's, a mounted share's). One at a time.
class UnnamedCopyFilesRefused
{
public:
    UnnamedCopyFilesRefused();
    ~UnnamedCopyFilesRefused();
    UnnamedCopyFilesRefused(const UnnamedCopyFilesRefused&) = delete;
    UnnamedCopyFilesRefused& operator=(const UnnamedCopyFilesRefused&) = delete;
};

/// True when `inner` is `outer` or lies below it, after links and ".." are resolved as far as they exist.
/// Reads the file system.
[[nodiscard]] bool path_is_inside(const std::filesystem::path& inner, const std::filesystem::path& outer);

} // namespace core
