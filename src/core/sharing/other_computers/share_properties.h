#pragma once

#include "core/sharing/item_sizes.h"
#include "core/sharing/remote_file_ops.h"
#include "core/system/job_control.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace core
{

/// Where a share operation acts: a folder of this computer, or a folder of another computer's share.
using ShareLocation = std::variant<std::filesystem::path, RemoteFolder>;

/// A folder of this computer below `base_path`: listed folders first, then by lower-cased name; or the sentence.
/// Blocking.
[[nodiscard]] Result<std::vector<FolderItem>> list_local_folder(const std::filesystem::path& base_path,
    const std::vector<std::string>& folders);

/// A time as "14 Dec 2026, 21:30" in local time; empty when it cannot be worded. Blocking on Windows.
[[nodiscard]] std::string local_date_text(std::uint64_t unix_seconds);

/// The Properties rows of one item; what cannot be learned is left out, and so is what another computer had not told
/// when `control` asked to stop. Blocking.
[[nodiscard]] std::vector<PropertyRow>
item_properties(const ShareLocation& location, const SelectedItem& item, const JobControl& control);

/// Whether a total is known, and the total bytes of the items (folders with everything below them). Blocking, for
/// another computer's folders until it answered or `control` asked to stop (then not known).
struct SizeTotal {
    bool known = false;
    std::uint64_t total = 0;
};
[[nodiscard]] SizeTotal
size_of_items(const ShareLocation& location, const std::vector<SelectedItem>& items, const JobControl& control);

} // namespace core
