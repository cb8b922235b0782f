#pragma once

#include "lib/start/app_state.h"
#include "lib/link/link_timers.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

namespace lib
{

class MainWindow;

/// Starts a timer on the UI thread whose body runs only there and only while the window and the state exist. The
/// timer goes into the state's timer list, named, and stops when that list is dropped.
void start_window_timer(MainWindow& window,
    const std::shared_ptr<AppState>& app,
    std::string_view name,
    std::chrono::milliseconds interval,
    bool single_shot,
    std::function<void(MainWindow&, AppState&)> body);

/// Whether a scan may start now: real network, probe or external_ip on, none running. Pure.
[[nodiscard]] bool scan_may_start(const AppState& app);

/// Whether the star field moves on this tick: the Map page shows the star background with its animation on.
[[nodiscard]] bool stars_move_now(const MainWindow& window);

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
