#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace core
{

/// What one look at a local item told a copy: its kind (a link as a link, not what it points to) and, for a plain
/// file, its size. `not_found` with no error when nothing is there; `error` when it could not be looked at.
struct LocalEntry {
    std::filesystem::file_type type = std::filesystem::file_type::none;
    std::uint64_t size = 0;
    std::error_code error;
};

/// The picked items of one local folder as one look at each told, by name: a copy takes their kinds and the total
/// of its progress from them instead of looking again.
using LocalEntries = std::map<std::string, LocalEntry>;

/// One look at `path` (a link is not followed). Blocking (one lstat).
[[nodiscard]] LocalEntry look_at_local_entry(const std::filesystem::path& path);

#ifndef _WIN32
/// The entry a look the caller took (an lstat, or an fstatat that follows no link) tells. Pure.
[[nodiscard]] LocalEntry local_entry_of_look(const struct stat& info);
#endif

/// The entry `entries` holds for `name`, else one look at `folder / name`. Blocking.
[[nodiscard]] LocalEntry
local_entry_of(const LocalEntries& entries, const std::filesystem::path& folder, const std::string& name);

/// An entry of a folder's listing as the listing tells its kind (looked at only where it does not), with one look at
/// a plain file for its size. Blocking.
[[nodiscard]] LocalEntry listed_local_entry(const std::filesystem::directory_entry& listed);

/// The bytes of the plain files of a folder and everything below it, the kinds taken from the listing and one look at
/// each file for its size; links and anything unreadable count 0. Blocking.
[[nodiscard]] std::uint64_t folder_bytes(const std::filesystem::path& folder);

} // namespace core
