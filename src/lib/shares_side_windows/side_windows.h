#pragma once

#include <memory>

namespace lib
{

struct AppState;

/// Shows the transfers window, made on first use and kept, and starts its refresh timer once. UI thread.
void open_transfers_window(const std::shared_ptr<AppState>& app);

} // namespace lib
