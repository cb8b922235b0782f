#pragma once

#include "core/common/result.h"
#include "core/sharing/share_records.h"

#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// The sentence of a command whose connection to the other computer broke or was ended under it.
inline constexpr const char* lost_connection_text = "The connection to the other computer was lost.";

/// The status words ("NT_STATUS_...", upper-cased) that smbclient reports in `output`, in order. smbclient puts a
/// status of its own first on its line ("NT_STATUS_ACCESS_DENIED opening remote file \\a"), or after "returned",
/// a colon, a full stop, an opening bracket or "error" ("cli_push returned NT_STATUS_DISK_FULL", "cd \\a\\:
/// NT_STATUS_OBJECT_NAME_NOT_FOUND", "... failed (Error NT_STATUS_CONNECTION_REFUSED)", "Error NT_STATUS_... closing
/// remote file"), always as a whole word. The same letters anywhere else belong to a name the line repeats: the
/// lines that report a file that went across whole ("putting file ... (1.2 kb/s) (average 1.2 kb/s)"), listing
/// rows (they begin with a blank) and the folder headings of a listing (they begin with "\\") hold names only. Pure.
[[nodiscard]] std::vector<std::string> smbclient_statuses(std::string_view output);

/// True when smbclient reports (`smbclient_statuses`) that its connection to the server is gone or broken
/// ("NT_STATUS_CONNECTION_DISCONNECTED", "NT_STATUS_INVALID_NETWORK_RESPONSE", a request that timed out...): it may
/// go on reading commands, but none will reach the server. Pure.
[[nodiscard]] bool reports_lost_connection(std::string_view output);

/// True when smbclient reports a status anywhere in `output` (`smbclient_statuses`). Pure.
[[nodiscard]] bool reports_smbclient_status(std::string_view output);

/// The sentence for a failed smbclient command, from the statuses it reports (first matching row wins): a request
/// the server did not answer in time says `stopped_answering_text`, a broken connection `lost_connection_text`,
/// unless the output also reports a status that says more of what went wrong (a refusal, a missing item). Pure.
[[nodiscard]] std::string smbclient_error_text(std::string_view output);

/// The kind of failure of a failed smbclient command, read as `smbclient_error_text` reads its sentence:
/// `Failure::vanished` where that sentence says the item is no longer there, `Failure::denied` where the other
/// computer refused the sign-in the right. Pure.
[[nodiscard]] Failure smbclient_failure_kind(std::string_view output);

/// The sentence for a failed share list of a computer. Pure.
[[nodiscard]] std::string share_list_error_text(std::string_view output);

/// The kind of a failed share list: `Failure::denied` when the computer did not accept the sign-in (or a guest),
/// else `Failure::other`. Pure.
[[nodiscard]] Failure share_list_failure_kind(std::string_view output);

/// The "Disk" shares of smbclient's grep-friendly share list ("-g -L"), without "$" names, in listed order. Pure.
[[nodiscard]] std::vector<ShareEntry> read_share_list_lines(std::string_view text);

/// The entries of smbclient's "ls" answer, folders first then by lower-cased name. With `folder_times`, the times of
/// last change it showed of the folder itself and of the one it is in ("." and "..") go there. Pure.
[[nodiscard]] std::vector<FolderItem> read_smbclient_listing(std::string_view text,
    std::vector<std::string>* folder_times = nullptr);

/// Folders first, then by lower-cased name (byte order, a prefix first); stable. Pure.
void sort_folder_items(std::vector<FolderItem>& items);

} // namespace core
