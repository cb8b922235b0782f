#pragma once

#include "lib/start/window_timer.h"
#include "lib/state/admin_session.h"
#include "lib/state/check_state.h"
#include "lib/state/device_view.h"
#include "lib/state/network_updates.h"
#include "lib/window/window_binding.h"

namespace lib
{

struct StartFacts;

/// What the connection checks', Wi-Fi pages' and firewall's handlers use of the application state.
struct CheckParts {
    AdminSession& admin;
    /// The speed-test file and the data folder of the firewall's answers.
    const StartFacts& start;
    const DeviceView& devices;
    CheckState& checks;
    /// The view, which shows the Internet test's alert.
    NetworkUpdates network;
};

/// What showing the saved Wi-Fi password uses of the application state: the admin's sign-in, and the state's
/// timers, one of which is the guard that hides the password again.
struct WifiPasswordParts {
    AdminSession& admin;
    WindowTimers& timers;
};

} // namespace lib
