#pragma once

#include "core/sharing/browsing/browse_place.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/paste_names.h"
#include "core/system/job_control.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

namespace lib
{

class SharesWindow;
struct SharesWindowSession;

/// The status line's refusal outside a shared folder.
inline constexpr const char* open_a_share_first_text = "Open a shared folder first.";

/// The chosen rows of the window's `items`, in row order. UI thread.
[[nodiscard]] std::vector<core::CopyItem> selected_copy_items(const SharesWindow& window);

/// The window's place is a shared folder or a folder inside one.
[[nodiscard]] bool inside_a_share(const SharesWindowSession& session);

/// The window's place as a folder to act on (paste into, make a folder in), with the sign-in of this moment. UI
/// thread.
[[nodiscard]] core::CopyPlace session_copy_place(const SharesWindowSession& session);

/// The place the rows on the window belong to: while a folder's listing runs the rows shown before it stay, and a
/// command on the picked rows acts where they are. The window's place before any rows were shown.
[[nodiscard]] const core::BrowsePlace& rows_place(const SharesWindowSession& session);

/// The rows on the window are those of a shared folder or a folder inside one.
[[nodiscard]] bool rows_inside_a_share(const SharesWindowSession& session);

/// The folder the rows on the window belong to, with the sign-in of this moment. UI thread.
[[nodiscard]] core::CopyPlace rows_copy_place(const SharesWindowSession& session);

/// The system's file operations on other computers' shares, for the job of `control`: a `core::RemoteFileOpsMaker`.
[[nodiscard]] std::unique_ptr<core::RemoteFileOps> shares_remote_ops(const core::JobControl& control);

/// A weak handle of the session's window; null once it is gone.
[[nodiscard]] QPointer<SharesWindow> window_handle(const SharesWindowSession& session);

void set_status(SharesWindow& window, const std::string& text);

} // namespace lib
