#include "lib/start/window_timer.h"

#include "lib/main_window/main_window.h"
#include "lib/state/app_state.h"
#include "lib/window/qt_text.h"
#include "lib/window/window_binding.h"

#include <QTimer>

namespace lib
{

QTimer& start_window_timer(MainWindow& window,
    const std::shared_ptr<AppState>& app,
    std::string_view name,
    std::chrono::milliseconds interval,
    bool single_shot,
    std::function<void(MainWindow&, AppState&)> body)
{
    auto timer = std::make_unique<QTimer>();
    timer->setObjectName(to_qstring(name));
    timer->setInterval(interval);
    timer->setSingleShot(single_shot);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [binding = WindowBinding(window, app), body] {
        binding.run(body);
    });
    timer->start();
    QTimer& started = *timer;
    app->timers.push_back(std::move(timer));
    return started;
}

} // namespace lib
