#pragma once

#include "lib/admin/admin_session.h"
#include "lib/checks/check_state.h"
#include "lib/devices/device_view.h"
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
};

} // namespace lib
