#pragma once

// The parts of the application state that several features' handlers take together.

#include "lib/state/network_updates.h"
#include "lib/view/view_refresh.h"

namespace lib
{

struct AppState;

/// The parts of `app` that the network view is built from.
[[nodiscard]] ViewParts view_parts(AppState& app);

/// The whole-picture updates bound to `app`: the device entries, the view and the scan. `app` outlives every call;
/// the parts that carry them are handed out only while it exists.
[[nodiscard]] NetworkUpdates network_updates(AppState& app);

} // namespace lib
