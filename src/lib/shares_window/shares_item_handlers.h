#pragma once

#include <memory>

namespace lib
{

class SharesWindow;
struct SharesWindowSession;

/// Installs the handlers of the window's callbacks for copy, cut, paste, delete, new folder, opening items and the file
/// manager.
void install_shares_item_handlers(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session);

/// Opening a file row (`open_item` on a row that is not a folder): fetches the file when it is on another computer
/// and opens it with the program the system picks for it.
void open_shares_file(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session, int row);

/// One tick of the window's paste check: sets `can_paste` when the browser's clipboard can be pasted, else asks
/// the system clipboard (on a worker) whether it holds files.
void check_can_paste(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session);

} // namespace lib
