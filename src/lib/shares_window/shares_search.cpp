#include "lib/shares_window/shares_search.h"

#include "lib/shares_window/shares_window_session.h"

namespace lib
{

void start_shares_search(const std::shared_ptr<SharesWindowSession>& session)
{
    Q_UNUSED(session);
}

} // namespace lib
