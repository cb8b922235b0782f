#pragma once

#include "lib/window/window_binding.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class QTimer;

namespace lib
{

/// The timers started for a window; they stop when the list is dropped.
using WindowTimers = std::vector<std::unique_ptr<QTimer>>;

/// Starts a timer on the UI thread, named, that calls `tick` at each timeout. `timers` owns it. Gives the timer.
QTimer& start_named_timer(WindowTimers& timers,
    std::string_view name,
    std::chrono::milliseconds interval,
    bool single_shot,
    std::function<void()> tick);

/// Starts a timer on the UI thread whose body runs only there and only while the window and the state exist, as
/// body(window, state). The timer goes into the state's timer list, named, and stops when that list is dropped.
/// Gives the timer, which the list owns.
template <class Window, class State, class Body>
QTimer& start_window_timer(Window& window,
    const std::shared_ptr<State>& app,
    std::string_view name,
    std::chrono::milliseconds interval,
    bool single_shot,
    Body body)
{
    return start_named_timer(app->timers,
        name,
        interval,
        single_shot,
        [binding = WindowBinding<Window, State>(window, app), body = std::move(body)] {
            binding.run(body);
        });
}

/// The same for a feature's parts: the body runs as body(window, parts) while the window and the state exist, and
/// the timer goes into `timers`, the state's timer list.
template <class Window, class Parts, class Body>
QTimer& start_window_timer(Window& window,
    const StateParts<Parts>& parts,
    WindowTimers& timers,
    std::string_view name,
    std::chrono::milliseconds interval,
    bool single_shot,
    Body body)
{
    return start_named_timer(timers,
        name,
        interval,
        single_shot,
        [guard = WindowGuard<Window>(window), parts, body = std::move(body)] {
            Window* w = guard.live();
            if (!w)
                return;
            parts.run([&](Parts& p) {
                body(*w, p);
            });
        });
}

} // namespace lib
