#pragma once

#include <memory>

namespace lib
{

struct SharesWindowSession;

/// Starts the search for shared folders on the network for the session's window: the window shows it is busy and
/// looking; the result replaces the browser's computers in the shares cells, and the window's `refresh` then
/// shows the place again. UI thread.
void start_shares_search(const std::shared_ptr<SharesWindowSession>& session);

} // namespace lib
