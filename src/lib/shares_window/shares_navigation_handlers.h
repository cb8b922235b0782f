#pragma once

#include <memory>

namespace lib
{

class SharesWindow;
struct SharesWindowSession;

/// Installs the handlers of the window's callbacks for moving between places, listing, signing in and out, tabs and the
/// sidebar.
void install_shares_navigation_handlers(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session);

} // namespace lib
