#pragma once

// The transfers window wired from the application state.

#include <memory>

namespace lib
{

struct AppState;

/// `start_transfers_timer` with the parts of `app`; nothing without one.
void start_transfers_timer(const std::shared_ptr<AppState>& app);

/// `open_transfers_window` with the parts of `app`; nothing without one.
void open_transfers_window(const std::shared_ptr<AppState>& app);

} // namespace lib
