#include "lib/shares_window/shares_item_handlers.h"

#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"

namespace lib
{

void install_shares_item_handlers(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session)
{
    Q_UNUSED(window);
    Q_UNUSED(session);
}

void open_shares_file(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session, int row)
{
    Q_UNUSED(window);
    Q_UNUSED(session);
    Q_UNUSED(row);
}

void check_can_paste(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session)
{
    Q_UNUSED(window);
    Q_UNUSED(session);
}

} // namespace lib
