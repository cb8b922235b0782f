#pragma once

#include "core/sharing/share_records.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// The names this program gives files and folders while they travel, made and recognised here only, so every name
/// made is one that listings leave out: a half-sent file is never shown, picked, copied or deleted as an item.
/// Three forms, all beginning ".zorvik-":
/// - an upload's part on another computer, file or folder, a download's work folder inside its destination, the
///   empty file that tells whether two places are one folder, and the hidden folder that holds a Cut's copies:
///   ".zorvik-", this computer's tag (8 hex digits), "-", this program's process id, "-", 16 random hex digits and
///   ".part", so one a stopped run left is hidden and then swept like a part;
/// - a copy's part on this computer: ".zorvik-", 16 random hex digits and ".part";
/// - a download's part beside its target: ".zorvik-part-" and 6 random letters or digits.

/// A fresh name for an upload's part. Thread-safe.
[[nodiscard]] std::string upload_part_name();

/// The process id in a name made by `upload_part_name` on this computer; none for any other name, and for one
/// made on another computer. Pure apart from this computer's tag.
[[nodiscard]] std::optional<long> own_upload_part_process(std::string_view name);

/// A fresh name for the empty file a move puts into its destination to see whether its source shows it
/// (`places_are_one_folder`). Thread-safe.
[[nodiscard]] std::string same_folder_probe_name();

/// A fresh name for a copy's part on this computer. Thread-safe.
[[nodiscard]] std::string copy_part_name();

/// A fresh name for a download's part (`make_download_part_file`). Thread-safe.
[[nodiscard]] std::string download_part_name();

/// A new empty file of a fresh download part name beside `target`, made by this program (so nothing planted there
/// is written through) with the mode copy tools give a new file, 0666 less the umask, which it keeps when it takes
/// its name; none when the system refuses. Thread-safe.
[[nodiscard]] std::optional<std::filesystem::path> make_download_part_file(const std::filesystem::path& target);

/// Makes `target` as a new empty file for a download to come straight into, where nobody else looks (a work folder
/// of this program's own); false when anything is there already or it cannot be made. Thread-safe.
[[nodiscard]] bool make_new_download_file(const std::filesystem::path& target);

/// A new empty folder of the first form inside `destination`, open to its owner only, for a download's work that
/// cannot stay beside the cache, or for the second names that hold a Cut's copies; none when the system refuses. Its
/// name tells which run of this program on this computer made it, so one a stopped run left is known
/// (`own_run_part_prefix`). Thread-safe.
[[nodiscard]] std::optional<std::filesystem::path> make_own_run_part_folder(const std::filesystem::path& destination);

/// The start of every name of the first form made on this computer: ".zorvik-", this computer's tag and "-"; the
/// process id follows it. Thread-safe.
[[nodiscard]] std::string own_run_part_prefix();

/// True for a name of one of the three forms above, whichever computer or run of this program made it. Pure.
[[nodiscard]] bool is_own_temporary_name(std::string_view name);

/// `items` without those whose names are this program's own temporary names. Pure.
[[nodiscard]] std::vector<FolderItem> without_own_temporary_names(std::vector<FolderItem> items);

} // namespace core
