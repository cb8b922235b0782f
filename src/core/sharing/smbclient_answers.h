#pragma once

#include "core/sharing/share_records.h"

#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// The sentence for a failed smbclient command, from the status words in its output (first matching row wins).
/// Pure.
[[nodiscard]] std::string smbclient_error_text(std::string_view output);

/// The sentence for a failed share list of a computer. Pure.
[[nodiscard]] std::string share_list_error_text(std::string_view output);

/// The "Disk" shares of smbclient's grep-friendly share list ("-g -L"), without "$" names, in listed order. Pure.
[[nodiscard]] std::vector<ShareEntry> read_share_list_lines(std::string_view text);

/// The entries of smbclient's "ls" answer, folders first then by lower-cased name. Pure.
[[nodiscard]] std::vector<FolderItem> read_smbclient_listing(std::string_view text);

/// Folders first, then by lower-cased name (byte order, a prefix first); stable. Pure.
void sort_folder_items(std::vector<FolderItem>& items);

} // namespace core
