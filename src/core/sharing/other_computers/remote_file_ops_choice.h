#pragma once

#include "core/sharing/remote_file_ops.h"
#include "core/system/job_control.h"

#include <memory>
#include <vector>

namespace core
{

/// The file operations of this system for the job of `control`: through the file system by network path on
/// Windows, through smbclient elsewhere. A `RemoteFileOpsMaker`.
[[nodiscard]] std::unique_ptr<RemoteFileOps> make_remote_file_ops(const JobControl& control);

/// The items of `folder` as the user sees them (the program's own temporary names left out), listed once with
/// nothing kept open after it: for a window's listing, which does nothing more in the share. Through smbclient
/// that is one `smbclient -c ls` run, which hands its answer over in large pieces, where a conversation answers
/// line by line and costs a third more for a folder of thousands. A server that stops answering ends it with
/// `stopped_answering_text` after `smbclient_answer_limit`; the stop of `control` ends it at once as cancelled (a
/// window that closes). With `own_names`, the entries left out go there, for the sweep of the parts uploads left.
/// Blocking.
[[nodiscard]] Result<std::vector<FolderItem>>
list_folder_once(const RemoteFolder& folder, const JobControl& control, std::vector<FolderItem>* own_names = nullptr);

} // namespace core
