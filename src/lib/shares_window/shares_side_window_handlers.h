#pragma once

#include <memory>

namespace lib
{

class SharesWindow;
struct SharesWindowSession;

/// Installs the handlers of the window's callbacks for the properties window.
void install_shares_side_window_handlers(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session);

} // namespace lib
