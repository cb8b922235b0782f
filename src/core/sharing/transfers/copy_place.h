#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/paste_names.h"

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace core
{

/// Where a copy, delete or new folder acts once its location is resolved: a folder of this computer, or a folder
/// of another computer's share reached through `RemoteFileOps`.
using CopyPlace = std::variant<std::filesystem::path, RemoteFolder>;

/// The same place: equal paths (component by component, "." parts and a trailing separator aside), or the same
/// computer, share and folders of another computer in any letter case (its names ignore case) whatever the
/// sign-in, since a sign-in does not change which folder is reached. Pure.
[[nodiscard]] bool same_place(const CopyPlace& a, const CopyPlace& b);

/// The folder's entries as (name, is a folder); empty on any failure. Blocking.
[[nodiscard]] std::vector<CopyItem> list_folder_items(RemoteFileOps& remote, const CopyPlace& place);

/// The names of `names` the folder already holds, in the order of `names`, each once. Blocking.
[[nodiscard]] std::vector<CopyItem>
find_items_by_name(RemoteFileOps& remote, const std::vector<std::string>& names, const CopyPlace& place);

/// Deletes the items, stopping at the first failure (earlier ones stay deleted); the number of items, or a
/// sentence. Blocking.
[[nodiscard]] Result<std::size_t>
delete_items(RemoteFileOps& remote, const CopyPlace& place, const std::vector<CopyItem>& items);

/// Makes one folder (its name trimmed); none, or a sentence. Blocking.
[[nodiscard]] Result<Done> make_new_folder(RemoteFileOps& remote, const CopyPlace& place, const std::string& name);

} // namespace core
