#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace core
{

/// Who may read a file the program writes.
enum class FileAccess {
    /// The user's usual rights (the umask decides).
    Default,
    /// Only this user: created exclusively with mode 0600, for files that hold secrets.
    OwnerOnly,
};

/// The temporary file a save of `target` writes before the rename: target + "." + pid + ".tmp".
[[nodiscard]] std::filesystem::path atomic_temp_path(const std::filesystem::path& target);

/// Replaces `target` as a whole: creates missing folders, writes a temporary file beside it and flushes it to
/// disk, then renames it over the target in one step and flushes the folder, so readers (and the next start after
/// a power cut) see the old or the new content, never a mix or an empty file. Gives an empty error code on
/// success, else the system's error of the failed step (a failed write leaves its temporary file behind).
/// Blocking; thread-safe except for two threads saving the same target.
[[nodiscard]] std::error_code write_file_atomically(const std::filesystem::path& target,
    std::string_view bytes,
    FileAccess access = FileAccess::Default);

/// Takes one piece of a file's content while it is being written.
using ContentSink = std::function<void(std::string_view)>;

/// As write_file_atomically, with the content handed over in pieces by `produce(sink)`, so a large file never has
/// to sit whole in memory. The first failed piece makes the save fail; later pieces are dropped.
[[nodiscard]] std::error_code write_file_atomically_streamed(const std::filesystem::path& target,
    const std::function<void(const ContentSink&)>& produce,
    FileAccess access = FileAccess::Default);

/// Removes from `folder` the temporary files of saves (`atomic_temp_path`) that a run of this program killed
/// mid-save left behind: files named "<name>.<process id>.tmp" whose process is gone. A save still running in
/// another process keeps its file. The number removed. Blocking.
std::size_t remove_stale_save_temporaries(const std::filesystem::path& folder);

} // namespace core
