#pragma once

#include "lib/start/window_timer.h"
#include "lib/state/admin_session.h"
#include "lib/state/link_service.h"
#include "lib/state/start_facts.h"
#include "lib/state/window_settings.h"
#include "lib/window/window_binding.h"

namespace lib
{

/// What the admin dialog and its handlers use of the application state.
struct AdminParts {
    AdminSession& admin;
    /// The Link password and its file.
    LinkService& link;
    /// Whether the first start's offer of an admin password was answered, saved with the settings.
    WindowSettings& settings;
    const StartFacts& start;
    /// The state's timers; the timer of the admin state line joins them.
    WindowTimers& timers;
};

} // namespace lib
