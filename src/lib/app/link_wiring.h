#pragma once

// The Link page and its timers wired from the application state.

#include <memory>

namespace lib
{

class MainWindow;
struct AppState;

/// `wire_link_handlers` with the parts of `app`.
void wire_link_handlers(MainWindow& window, const std::shared_ptr<AppState>& app);

/// `start_link_search` with the parts of `app`.
void start_link_search(MainWindow& window, AppState& app, bool repeated);

/// `poll_join_status` with the parts of `app`.
void poll_join_status(MainWindow& window, AppState& app);

/// `refresh_joinable_links` with the parts of `app`.
void refresh_joinable_links(MainWindow& window, AppState& app);

} // namespace lib
