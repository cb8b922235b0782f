#pragma once

#include "support/wait_limits.h"

#include <poll.h>

namespace test
{

/// Waits until `descriptor` has `events` (a listening socket's POLLIN: a connection to accept); false after the hang
/// limit, so a peer that never comes fails the test rather than holding it.
inline bool wait_for_events(int descriptor, short events)
{
    pollfd one{descriptor, events, 0};
    return ::poll(&one, 1, hang_limit_ms) == 1;
}

} // namespace test
