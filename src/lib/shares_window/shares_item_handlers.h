#pragma once

#include <memory>

namespace lib
{

class SharesWindow;
struct SharesWindowSession;

/// Installs the handlers of the window's callbacks for copy, cut, paste, delete, new folder, opening items and the file
/// manager.
void install_shares_item_handlers(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session);

} // namespace lib
