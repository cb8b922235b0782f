#pragma once

#include <memory>

namespace lib
{

struct SharesCells;
struct SharesWindowSession;

/// Empties the browser's clipboard once its cut items were moved, so they are never offered again. UI thread.
void clear_shares_clipboard(SharesCells& cells);

/// Paste has something the UI thread can see: a fetch that still runs, or copied items (or their local copies)
/// that still exist. Reads the file system for local items. UI thread.
[[nodiscard]] bool can_paste_items(const SharesCells& cells);

/// Copy (`cut` false) and Cut of the window's chosen items into the browser's clipboard; on the real network also
/// onto the system clipboard, fetching items of another computer first. UI thread.
void copy_or_cut_items(const std::shared_ptr<SharesWindowSession>& session, bool cut);

} // namespace lib
