#pragma once

#include "lib/state/admin_session.h"
#include "lib/state/device_view.h"
#include "lib/state/link_service.h"
#include "lib/state/network_updates.h"
#include "lib/state/start_facts.h"
#include "lib/window/job_runner.h"
#include "lib/window/window_binding.h"

namespace lib
{

/// What the Link page's handlers and the Link timers use of the application state.
struct LinkParts {
    AdminSession& admin;
    const StartFacts& start;
    LinkService& link;
    /// The devices present now, whose addresses the Link jobs try.
    const DeviceView& devices;
    JobRunner& jobs;
    /// The view, which a change of the Link brings up to date.
    NetworkUpdates network;
};

} // namespace lib
