#pragma once

#include <memory>

namespace lib
{

class SharesWindow;
struct SharesWindowSession;

/// A window holds at most this many tabs.
inline constexpr int max_shares_tabs = 3;

/// Installs the handlers of the new-tab, switch-tab and close-tab callbacks.
void install_shares_tab_handlers(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session);

} // namespace lib
