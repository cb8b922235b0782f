#pragma once

#include "lib/state/app_state.h"

namespace lib
{

/// Writes settings.json from the state when there is a data folder. Silent.
void save_current_settings(const AppState& app);

} // namespace lib
