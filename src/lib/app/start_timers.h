#pragma once

#include "lib/app/app_state.h"
#include "lib/link/link_timers.h"

#include <memory>

namespace lib
{

class MainWindow;

/// The animation timer, started before the first model build.
void start_animation_timer(MainWindow& window, const std::shared_ptr<AppState>& app);
/// The 30-second view refresh.
void start_view_refresh_timer(MainWindow& window, const std::shared_ptr<AppState>& app);
/// The join status poll and the join list refresh.
void start_join_timers(MainWindow& window, const std::shared_ptr<AppState>& app);
/// The 15-second firewall re-check (real network only).
void start_firewall_timer(MainWindow& window, const std::shared_ptr<AppState>& app);
/// The first scan and the 300-second scan (real network) and the Link searches (Link on).
void start_scan_and_link_timers(MainWindow& window, const std::shared_ptr<AppState>& app);

} // namespace lib
