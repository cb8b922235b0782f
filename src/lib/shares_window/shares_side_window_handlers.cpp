#include "lib/shares_window/shares_side_window_handlers.h"

#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"

namespace lib
{

void install_shares_side_window_handlers(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session)
{
    Q_UNUSED(window);
    Q_UNUSED(session);
}

} // namespace lib
