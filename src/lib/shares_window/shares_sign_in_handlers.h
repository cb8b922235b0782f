#pragma once

#include <memory>

namespace lib
{

class SharesWindow;
struct SharesWindowSession;

/// Installs the handlers of the sign-in dialog's opening, the sign-in and the sign-out.
void install_shares_sign_in_handlers(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session);

/// Looks up, on a worker, the sign-in saved for the shown computer and applies it to this run's sign-ins: adopts
/// it when none was given, drops one it backed that has been forgotten elsewhere. Real network only.
void start_saved_sign_in_lookup(const std::shared_ptr<SharesWindowSession>& session);

} // namespace lib
