#include "lib/start/window_timer.h"

#include "lib/window/qt_text.h"

#include <QTimer>

namespace lib
{

QTimer& start_named_timer(WindowTimers& timers,
    std::string_view name,
    std::chrono::milliseconds interval,
    bool single_shot,
    std::function<void()> tick)
{
    auto timer = std::make_unique<QTimer>();
    timer->setObjectName(to_qstring(name));
    timer->setInterval(interval);
    timer->setSingleShot(single_shot);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(tick));
    timer->start();
    QTimer& started = *timer;
    timers.push_back(std::move(timer));
    return started;
}

} // namespace lib
