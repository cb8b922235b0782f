#pragma once

#include "lib/link/link_parts.h"

namespace lib
{

class MainWindow;

/// The search for this computer's linked computers, from the Link page and the Link timers: only with Link on, a
/// known Link computer and no Link action running. A repeated (timer) search is quiet: it leaves the Link page's
/// message alone unless it reached someone. With Link off only a search from the page says so. UI thread.
void start_link_search(MainWindow& window, LinkParts& parts, bool repeated);

/// The join status poll: while this computer waits to join a Link and no Link action runs, asks the Link host
/// whether it was let in. UI thread.
void poll_join_status(MainWindow& window, LinkParts& parts);

/// The search for Links this computer can join, from the Link page and its 15-second timer: only with Link on and
/// no such search running; its result replaces `joinable_links`. UI thread.
void refresh_joinable_links(MainWindow& window, LinkParts& parts);

} // namespace lib
