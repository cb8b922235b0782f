#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

class QTimer;

namespace lib
{

class MainWindow;
struct AppState;

/// Starts a timer on the UI thread whose body runs only there and only while the window and the state exist. The
/// timer goes into the state's timer list, named, and stops when that list is dropped. Gives the timer, which the
/// list owns.
QTimer& start_window_timer(MainWindow& window,
    const std::shared_ptr<AppState>& app,
    std::string_view name,
    std::chrono::milliseconds interval,
    bool single_shot,
    std::function<void(MainWindow&, AppState&)> body);

} // namespace lib
