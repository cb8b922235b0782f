#pragma once

#include "lib/state/device_view.h"
#include "lib/state/shares_cells.h"
#include "lib/state/start_facts.h"

namespace lib
{

/// What a Zorvik Shares window uses of the application state.
struct SharesWindowParts {
    /// The shares pages' and windows' shared state: sign-ins, computers, the clipboard, the transfers window.
    SharesCells& shares;
    /// The data folder of the stored view and settings, and whether the sample network is shown.
    const StartFacts& start;
    /// The devices whose shared folders the search looks for.
    const DeviceView& devices;
};

} // namespace lib
